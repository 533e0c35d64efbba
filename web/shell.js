// Runs inside the loader before the game starts (linked with --pre-js): keeps the data folder in the
// page's IndexedDB store and copies it back after every write the game notes.
(function () {
  var dataFolder = '/home/web_user/.local/share/lastevac';
  var inBrowser = typeof window === 'object' && typeof indexedDB !== 'undefined';
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    if (!inBrowser) return; // under node the folder stays in memory (headless checks)
    FS.mkdirTree(dataFolder);
    FS.mount(IDBFS, {}, dataFolder);
    addRunDependency('lastevac-data-folder');
    FS.syncfs(true, function (error) {
      if (error) console.warn('Last Evac: saved progress could not be read: ' + error);
      removeRunDependency('lastevac-data-folder');
    });
  });

  // One copy at a time; a write during a copy queues one more, so the last write always lands.
  var copying = false;
  var again = false;
  Module.lastevacFlush = function () {
    if (!inBrowser) return;
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) console.warn('Last Evac: progress could not be saved: ' + error);
      if (again) {
        again = false;
        Module.lastevacFlush();
      }
    });
  };
  if (inBrowser) {
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') Module.lastevacFlush();
    });
    window.addEventListener('pagehide', function () { Module.lastevacFlush(); });
  }
})();
