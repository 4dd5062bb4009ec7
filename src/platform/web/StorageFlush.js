// The flush of a file or a directory (fsync) in the browser: the archive's
// folder is a mount of the browser's storage (IndexedDB), and a flush writes
// the whole folder there in one transaction. What the storage holds is thus
// always the folder as it stood at some flush, and the save sets' own order
// of flushes (staged, committed, completed) makes each set reach it all or
// nothing. A flush that fails (storage full, refused, gone) is a failure of
// the file step, as a disk's would be, so that the game shows its notice.
mergeInto(LibraryManager.library, {
  fd_sync__deps: ['$SYSCALLS', '$vmWriteFolder'],
  fd_sync__sig: 'ii',
  fd_sync: function (fd) {
    var stream = SYSCALLS.getStreamFromFD(fd);
    var mount = stream.node.mount;
    if (!mount.type.syncfs) return 0;
    return Asyncify.handleSleep(function (wakeUp) {
      vmWriteFolder(mount, function (err) {
        wakeUp(err ? {{{ cDefine('EIO') }}} : 0);
      });
    });
  },

  // The folder's changes since the storage last took it, in one
  // transaction that either commits whole or is aborted whole: a request
  // that fails aborts it (Emscripten's own writer lets the others commit),
  // and an abort at the commit (a full storage) is reported as a failure
  // (Emscripten's own writer never calls back then).
  $vmWriteFolder__deps: ['$IDBFS'],
  $vmWriteFolder: function (mount, callback) {
    var called = false;
    function finish(err) {
      if (called) return;
      called = true;
      callback(err);
    }
    IDBFS.getLocalSet(mount, function (err, local) {
      if (err) return finish(err);
      IDBFS.getRemoteSet(mount, function (err, remote) {
        if (err) return finish(err);
        var create = Object.keys(local.entries).filter(function (key) {
          var there = remote.entries[key];
          return !there || local.entries[key].timestamp.getTime() != there.timestamp.getTime();
        });
        var remove = Object.keys(remote.entries).filter(function (key) { return !local.entries[key]; });
        if (create.length + remove.length == 0) return finish(null);
        var transaction;
        try {
          transaction = remote.db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        } catch (e) {
          return finish(e);
        }
        var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
        function fail(e) {
          try { transaction.abort(); } catch (ignored) {}
          finish(e || new Error('the storage refused the write'));
        }
        transaction.oncomplete = function () { finish(null); };
        transaction.onabort = function () { finish(transaction.error || new Error('the write was aborted')); };
        transaction.onerror = function (e) { e.preventDefault(); fail(transaction.error); };
        create.sort().forEach(function (path) {
          IDBFS.loadLocalEntry(path, function (err, entry) {
            if (err) return fail(err);
            try {
              store.put(entry, path);
            } catch (e) {
              fail(e);
            }
          });
        });
        remove.sort().reverse().forEach(function (path) {
          try {
            store.delete(path);
          } catch (e) {
            fail(e);
          }
        });
      });
    });
  },
});
