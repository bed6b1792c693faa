// Saved progress lives in the page's IndexedDB. The folder is read back before the game starts, so the store opens
// on what the last visit committed; after every commit the game copies it out again (SaveSync).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  const folder = '/saves';
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  ENV['MELTFIRE_DATA_DIR'] = folder;
  Module['saves'] = { copies: 0, copying: false, again: false };
  addRunDependency('saves');
  FS.syncfs(true, function (error) {
    if (error) console.error('meltfire: saved progress cannot be read: ' + error);
    removeRunDependency('saves');
  });
});
