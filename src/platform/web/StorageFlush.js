// The flush of a file or a directory (fsync) in the browser: the archive's
// folder is a mount of the browser's storage (IndexedDB), and a flush writes
// the whole folder there in one transaction. What the storage holds is thus
// always the folder as it stood at some flush, and the save sets' own order
// of flushes (staged, committed, completed) makes each set reach it all or
// nothing. A flush that fails (storage full, refused, gone) is a failure of
// the file step, as a disk's would be, so that the game shows its notice.
mergeInto(LibraryManager.library, {
  fd_sync__deps: ['$SYSCALLS'],
  fd_sync__sig: 'ii',
  fd_sync: function (fd) {
    var stream = SYSCALLS.getStreamFromFD(fd);
    var mount = stream.node.mount;
    if (!mount.type.syncfs) return 0;
    return Asyncify.handleSleep(function (wakeUp) {
      mount.type.syncfs(mount, false, function (err) {
        wakeUp(err ? {{{ cDefine('EIO') }}} : 0);
      });
    });
  },
});
