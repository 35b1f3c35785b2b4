// Orvix Vuzedido: builds one layered Photoshop document per exported spread of an album.
//
// The program's Photoshop export writes "PsdExportManifest.json" and this script side by side in
// the export folder and opens the script with Photoshop. The manifest describes every spread: its
// size, resolution and background; its drop zones with their background fill and their pictures
// (the album's own image files, each with its visible rectangle, offset, scale, flip, opacity,
// black-and-white or sepia filter, drop shadow and key line); its text boxes and guide lines.
// Corner arrays list (left, bottom), (right, bottom), (right, top), (left, top) in pixels from the
// spread's top-left corner; colours are six hexadecimal digits. The documents are saved as PSD
// files in the folder "psdFilesFolderName" inside "saveLocation", flattened when "flatten" is set,
// and closed when "closeDocumentUponCreation" is set.
#target photoshop

(function () {
    var MANIFEST_NAME = "PsdExportManifest.json";

    // --- Reading the manifest -------------------------------------------------------------------

    // A strict JSON reader: the manifest is data and is never run as code.
    function parseJson(text) {
        var at = 0;

        function fail(what) {
            throw new Error("The export manifest is damaged (" + what + " at character " + at + ").");
        }
        function blanks() {
            while (at < text.length && " \t\r\n".indexOf(text.charAt(at)) >= 0)
                at++;
        }
        function expect(word) {
            if (text.substr(at, word.length) !== word)
                fail("expected " + word);
            at += word.length;
        }
        function string() {
            var out = "";
            expect("\"");
            while (at < text.length) {
                var c = text.charAt(at++);
                if (c === "\"")
                    return out;
                if (c !== "\\") {
                    out += c;
                    continue;
                }
                var e = text.charAt(at++);
                if (e === "u") {
                    var hex = text.substr(at, 4);
                    if (!/^[0-9a-fA-F]{4}$/.test(hex))
                        fail("bad escape");
                    out += String.fromCharCode(parseInt(hex, 16));
                    at += 4;
                } else {
                    var simple = {"\"": "\"", "\\": "\\", "/": "/", "b": "\b", "f": "\f", "n": "\n", "r": "\r", "t": "\t"};
                    if (!simple.hasOwnProperty(e))
                        fail("bad escape");
                    out += simple[e];
                }
            }
            fail("unterminated text");
        }
        function number() {
            var match = /^-?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?/.exec(text.substr(at, 64));
            if (!match)
                fail("bad number");
            at += match[0].length;
            return parseFloat(match[0]);
        }
        function value() {
            blanks();
            var c = text.charAt(at);
            if (c === "{") {
                var object = {};
                at++;
                blanks();
                if (text.charAt(at) === "}") {
                    at++;
                    return object;
                }
                while (true) {
                    blanks();
                    var name = string();
                    blanks();
                    expect(":");
                    object[name] = value();
                    blanks();
                    if (text.charAt(at) === ",") {
                        at++;
                        continue;
                    }
                    expect("}");
                    return object;
                }
            }
            if (c === "[") {
                var array = [];
                at++;
                blanks();
                if (text.charAt(at) === "]") {
                    at++;
                    return array;
                }
                while (true) {
                    array.push(value());
                    blanks();
                    if (text.charAt(at) === ",") {
                        at++;
                        continue;
                    }
                    expect("]");
                    return array;
                }
            }
            if (c === "\"")
                return string();
            if (text.substr(at, 4) === "true") {
                at += 4;
                return true;
            }
            if (text.substr(at, 5) === "false") {
                at += 5;
                return false;
            }
            if (text.substr(at, 4) === "null") {
                at += 4;
                return null;
            }
            return number();
        }

        var result = value();
        blanks();
        if (at !== text.length)
            fail("text after the end");
        return result;
    }

    function readManifest(folder) {
        var file = new File(folder.fsName + "/" + MANIFEST_NAME);
        if (!file.exists)
            throw new Error("No " + MANIFEST_NAME + " was found in " + folder.fsName + ".");
        file.encoding = "UTF-8";
        if (!file.open("r"))
            throw new Error("Cannot read " + file.fsName + ".");
        var text = file.read();
        file.close();
        return parseJson(text);
    }

    // --- Values of the manifest ---------------------------------------------------------------------

    function colour(hex) {
        var c = new SolidColor();
        var clean = /^[0-9a-fA-F]{6}$/.test(hex) ? hex : "000000";
        c.rgb.hexValue = clean;
        return c;
    }

    // The rectangle of a corner array: [left, top, right, bottom].
    function bounds(corners) {
        return [corners[3][0], corners[3][1], corners[1][0], corners[1][1]];
    }

    function isEmpty(corners) {
        var b = bounds(corners);
        return b[2] <= b[0] || b[3] <= b[1];
    }

    // A file or folder name from the manifest: one name, never a path.
    function singleName(name, fallback) {
        var clean = String(name || "").replace(/[\/\\:]/g, "_");
        return clean === "" || clean === "." || clean === ".." ? fallback : clean;
    }

    // --- Building a spread ------------------------------------------------------------------------

    function selectRectangle(doc, corners) {
        var b = bounds(corners);
        doc.selection.select([[b[0], b[1]], [b[2], b[1]], [b[2], b[3]], [b[0], b[3]]]);
    }

    function addFill(doc, fill) {
        var layer = doc.artLayers.add();
        layer.name = fill.name;
        selectRectangle(doc, fill.area);
        doc.selection.fill(colour(fill.color));
        doc.selection.deselect();
        layer.opacity = fill.opacity;
    }

    // A layer mask that shows only the current selection.
    function maskToSelection() {
        var make = new ActionDescriptor();
        make.putClass(charIDToTypeID("Nw  "), charIDToTypeID("Chnl"));
        var at = new ActionReference();
        at.putEnumerated(charIDToTypeID("Chnl"), charIDToTypeID("Chnl"), charIDToTypeID("Msk "));
        make.putReference(charIDToTypeID("At  "), at);
        make.putEnumerated(charIDToTypeID("Usng"), charIDToTypeID("UsrM"), charIDToTypeID("RvlS"));
        executeAction(charIDToTypeID("Mk  "), make, DialogModes.NO);
    }

    function rgbDescriptor(hex) {
        var c = colour(hex);
        var rgb = new ActionDescriptor();
        rgb.putDouble(charIDToTypeID("Rd  "), c.rgb.red);
        rgb.putDouble(charIDToTypeID("Grn "), c.rgb.green);
        rgb.putDouble(charIDToTypeID("Bl  "), c.rgb.blue);
        return rgb;
    }

    // The picture's drop shadow and inner key line as the active layer's style.
    function addEffects(shadow, stroke) {
        var withShadow = shadow && shadow.opacity > 0;
        var withStroke = stroke && stroke.opacity > 0 && stroke.width > 0;
        if (!withShadow && !withStroke)
            return;
        var effects = new ActionDescriptor();
        effects.putUnitDouble(charIDToTypeID("Scl "), charIDToTypeID("#Prc"), 100);
        if (withShadow) {
            var drop = new ActionDescriptor();
            drop.putBoolean(charIDToTypeID("enab"), true);
            drop.putEnumerated(charIDToTypeID("Md  "), charIDToTypeID("BlnM"), charIDToTypeID("Mltp"));
            drop.putObject(charIDToTypeID("Clr "), charIDToTypeID("RGBC"), rgbDescriptor(shadow.color));
            drop.putUnitDouble(charIDToTypeID("Opct"), charIDToTypeID("#Prc"), shadow.opacity);
            drop.putBoolean(charIDToTypeID("uglg"), false);
            drop.putUnitDouble(charIDToTypeID("lagl"), charIDToTypeID("#Ang"), shadow.angle);
            drop.putUnitDouble(charIDToTypeID("Dstn"), charIDToTypeID("#Pxl"), shadow.distance);
            drop.putUnitDouble(charIDToTypeID("Ckmt"), charIDToTypeID("#Pxl"), shadow.spread);
            drop.putUnitDouble(charIDToTypeID("blur"), charIDToTypeID("#Pxl"), shadow.size);
            effects.putObject(charIDToTypeID("DrSh"), charIDToTypeID("DrSh"), drop);
        }
        if (withStroke) {
            var line = new ActionDescriptor();
            line.putBoolean(charIDToTypeID("enab"), true);
            line.putEnumerated(charIDToTypeID("Styl"), charIDToTypeID("FStl"), charIDToTypeID("InsF"));
            line.putEnumerated(charIDToTypeID("PntT"), charIDToTypeID("FrFl"), charIDToTypeID("SClr"));
            line.putEnumerated(charIDToTypeID("Md  "), charIDToTypeID("BlnM"), charIDToTypeID("Nrml"));
            line.putUnitDouble(charIDToTypeID("Opct"), charIDToTypeID("#Prc"), stroke.opacity);
            line.putUnitDouble(charIDToTypeID("Sz  "), charIDToTypeID("#Pxl"), stroke.width);
            line.putObject(charIDToTypeID("Clr "), charIDToTypeID("RGBC"), rgbDescriptor(stroke.color));
            effects.putObject(charIDToTypeID("FrFX"), charIDToTypeID("FrFX"), line);
        }
        var target = new ActionReference();
        target.putProperty(charIDToTypeID("Prpr"), charIDToTypeID("Lefx"));
        target.putEnumerated(charIDToTypeID("Lyr "), charIDToTypeID("Ordn"), charIDToTypeID("Trgt"));
        var set = new ActionDescriptor();
        set.putReference(charIDToTypeID("null"), target);
        set.putObject(charIDToTypeID("T   "), charIDToTypeID("Lefx"), effects);
        executeAction(charIDToTypeID("setd"), set, DialogModes.NO);
    }

    // One of the four black-and-white filters (1 to 4) or the three sepia filters (1 to 3).
    function addFilter(layer, blackAndWhite, sepia) {
        if (blackAndWhite > 0) {
            layer.desaturate();
            layer.brightnessContrast(0, (blackAndWhite - 1) * 10);
        } else if (sepia > 0) {
            layer.desaturate();
            layer.photoFilter(colour("a25a03"), 30 + sepia * 10, true);
        }
    }

    function addPicture(doc, image) {
        var file = new File(image.file);
        if (!file.exists)
            throw new Error("The picture " + image.file + " was not found.");
        var source = app.open(file);
        var layer;
        try {
            if (source.layers.length > 1)
                source.flatten();
            layer = source.activeLayer.duplicate(doc, ElementPlacement.PLACEATBEGINNING);
        } finally {
            source.close(SaveOptions.DONOTSAVECHANGES);
        }
        app.activeDocument = doc;
        doc.activeLayer = layer;
        layer.name = image.name;
        layer.resize(image.zoom, image.zoom, AnchorPosition.TOPLEFT);
        if (image.flipHorizontally)
            layer.resize(-100, 100, AnchorPosition.MIDDLECENTER);
        var placed = layer.bounds;
        var left = placed[0].as("px");
        var top = placed[1].as("px");
        if (!isEmpty(image.maskArea)) {
            var mask = bounds(image.maskArea);
            layer.translate(mask[0] + image.xOffset - left, mask[1] + image.yOffset - top);
            selectRectangle(doc, image.maskArea);
            maskToSelection();
            doc.selection.deselect();
        } else {
            layer.translate(-left, -top);
        }
        addFilter(layer, image.blackAndWhite, image.sepia);
        layer.opacity = image.opacity;
        if (image.rotation)
            layer.rotate(image.rotation, AnchorPosition.MIDDLECENTER);
        addEffects(image.dropShadow, image.innerStroke);
    }

    function addText(doc, item, dpi) {
        var layer = doc.artLayers.add();
        layer.kind = LayerKind.TEXT;
        var text = layer.textItem;
        text.contents = item.text;
        try {
            text.font = item.font;
        } catch (unknownFont) {
            // The document's default font stands in for one Photoshop does not have.
        }
        text.size = new UnitValue(item.size, "pt");
        text.color = colour(item.color);
        text.fauxBold = item.bold;
        text.fauxItalic = item.italic;
        // The position is the box's top-left corner; Photoshop places the first baseline.
        var baseline = item.size * dpi / 72;
        text.position = [new UnitValue(item.position[0], "px"), new UnitValue(item.position[1] + baseline, "px")];
        if (item.rotation)
            layer.rotate(item.rotation, AnchorPosition.MIDDLECENTER);
    }

    function buildSpread(manifest, spread, outputFolder) {
        var base = singleName(spread.name, "Spread").replace(/\.[^.]*$/, "");
        var doc = app.documents.add(new UnitValue(spread.width, "px"), new UnitValue(spread.height, "px"),
                                    spread.dpi, base, NewDocumentMode.RGB, DocumentFill.WHITE);
        doc.selection.selectAll();
        doc.selection.fill(colour(spread.background));
        doc.selection.deselect();
        var i, j;
        for (i = 0; i < spread.areas.length; i++) {
            var area = spread.areas[i];
            if (area.fill)
                addFill(doc, area.fill);
            for (j = 0; j < area.images.length; j++)
                addPicture(doc, area.images[j]);
        }
        for (i = 0; i < spread.textItems.length; i++)
            addText(doc, spread.textItems[i], spread.dpi);
        for (i = 0; i < spread.guides.length; i++) {
            var guide = spread.guides[i];
            doc.guides.add(guide.orientation === "horizontal" ? Direction.HORIZONTAL : Direction.VERTICAL,
                           new UnitValue(guide.location, "px"));
        }
        if (manifest.flatten)
            doc.flatten();
        var options = new PhotoshopSaveOptions();
        options.layers = !manifest.flatten;
        doc.saveAs(new File(outputFolder.fsName + "/" + base + ".psd"), options, true, Extension.LOWERCASE);
        if (manifest.closeDocumentUponCreation)
            doc.close(SaveOptions.DONOTSAVECHANGES);
    }

    // --- The run ----------------------------------------------------------------------------------

    var units = app.preferences.rulerUnits;
    var typeUnits = app.preferences.typeUnits;
    var dialogs = app.displayDialogs;
    app.preferences.rulerUnits = Units.PIXELS;
    app.preferences.typeUnits = TypeUnits.POINTS;
    app.displayDialogs = DialogModes.NO;
    try {
        var manifest = readManifest(File($.fileName).parent);
        var outputFolder = new Folder(manifest.saveLocation + "/" +
                                      singleName(manifest.psdFilesFolderName, manifest.albumName || "PSD"));
        if (!outputFolder.exists && !outputFolder.create())
            throw new Error("Cannot make the folder " + outputFolder.fsName + ".");
        var failed = [];
        for (var s = 0; s < manifest.spreads.length; s++) {
            try {
                buildSpread(manifest, manifest.spreads[s], outputFolder);
            } catch (error) {
                failed.push(manifest.spreads[s].name + ": " + error.message);
            }
        }
        if (failed.length > 0)
            alert("These spreads could not be built:\n" + failed.join("\n"));
        else
            alert(manifest.exportCompleteMessage);
    } catch (error) {
        alert(error.message);
    } finally {
        app.preferences.rulerUnits = units;
        app.preferences.typeUnits = typeUnits;
        app.displayDialogs = dialogs;
    }
})();
