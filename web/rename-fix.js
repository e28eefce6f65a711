// Linked into every browser binary (--post-js). Emscripten's file system
// (3.1.6) leaves a file that a rename replaced in its lookup table: once the
// new file under that name is renamed away or deleted, the replaced one is
// found there again, so an old save would come back. The replaced node is
// taken out of the table when the rename succeeds.
(function () {
  var renameKeepingReplaced = FS.rename;
  FS.rename = function (oldPath, newPath) {
    var moved = null, replaced = null;
    try { moved = FS.lookupPath(oldPath).node; } catch (e) {}
    try { replaced = FS.lookupPath(newPath).node; } catch (e) {}
    renameKeepingReplaced(oldPath, newPath);
    if (replaced && replaced !== moved) FS.hashRemoveNode(replaced);
  };
})();
