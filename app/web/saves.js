// Saved progress lives in the page's IndexedDB. The folder is read back before the game starts, so the store opens
// on what the last visit committed; after every commit the game copies it out again (SaveSync).
// Each tab holds its own copy of the folder and writes it out whole, so two tabs playing at once would each wipe
// what the other saved: as with a second game on one data folder on the desktop, one tab plays at a time. A tab
// that finds the game open in another says so and starts, on the saves that one left, once it is closed.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  const folder = '/saves';
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  ENV['MELTFIRE_DATA_DIR'] = folder;
  Module['saves'] = { copies: 0, copying: false, again: false };
  addRunDependency('saves');
  const load = function () {
    FS.syncfs(true, function (error) {
      if (error) console.error('meltfire: saved progress cannot be read: ' + error);
      removeRunDependency('saves');
    });
  };
  // Only a page served over HTTPS or from this machine has the browser's locks; elsewhere tabs go unguarded.
  if (!navigator.locks) return load();
  // The lock is held until the page goes away.
  const hold = function () {
    load();
    return new Promise(function () {});
  };
  navigator.locks.request('meltfire-saves', { ifAvailable: true }, function (lock) {
    if (lock) return hold();
    if (Module['onOpenElsewhere']) Module['onOpenElsewhere'](true);
    navigator.locks.request('meltfire-saves', function () {
      if (Module['onOpenElsewhere']) Module['onOpenElsewhere'](false);
      return hold();
    });
  });
});
