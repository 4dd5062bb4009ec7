// The end of the game's process in the page. main() waits for keys by
// unwinding to the page (Asyncify), so callMain returns at the first wait;
// the game truly ends later, and then ends the process with main's status,
// as a return from main does on a terminal (Module.onExit is told). An end
// through _exit (the game's exitNow) tells Module.onExit by itself.
Module['runMain'] = function (args) {
  callMain(args);
  if (!Asyncify.currData) return;
  Asyncify.whenDone().then(function (status) {
    try {
      exit(status);
    } catch (e) {
      if (!(e instanceof ExitStatus)) throw e;
    }
  }, function (e) {
    if (!(e instanceof ExitStatus)) throw e;
  });
};
