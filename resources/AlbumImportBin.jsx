// Orvix Vuzedido: opens the album pages exported into this folder in Photoshop, in page order.
// Placed beside the exported pages by the PSD export; run it from Photoshop (File > Scripts >
// Browse...) or by opening it.
#target photoshop

(function () {
    var folder = File($.fileName).parent;
    var files = folder.getFiles(function (file) {
        return file instanceof File && /\.psd$/i.test(file.name);
    });
    if (files.length === 0) {
        alert("No album pages (.psd) were found in " + folder.fsName + ".");
        return;
    }
    // Page files are numbered, so their names sort into page order.
    files.sort(function (a, b) {
        return a.name.toLowerCase() < b.name.toLowerCase() ? -1 : a.name.toLowerCase() > b.name.toLowerCase() ? 1 : 0;
    });
    for (var i = 0; i < files.length; i++) {
        app.open(files[i]);
    }
})();
