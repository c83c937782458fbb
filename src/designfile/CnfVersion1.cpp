// The reader of version 1 design files (and of files without a header) and
// the conversion of their feature rows, text slots and colour codes.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/DesignState.h"
#include "core/Errors.h"
#include "core/NumberText.h"
#include "core/SharedRoutines.h"
#include "designfile/CnfOld.h"
#include "designfile/CnfOldInput.h"

namespace tlrx {

using namespace oldcnf;

namespace {

// An old feature row: its selection flag and colour number, and where that
// number was read (OldInput::Place), since it is checked only once the row
// is converted.
struct OldRow {
    int16_t selected = 0;
    int16_t color = 0;
    // Holds the text of in.Place() taken right after the colour number was read; it is appended to
    // the error raised when the colour proves not to be a standard colour number.
    std::string colorAt;
};

// The old feature rows of one input-file slot (element 0 used by the stored
// rows of files before 1.50).
struct OldRows {
    // Each array is one longer than its highest old row number (8, 41 and 80), so rows index from
    // 1; only mwdb also stores something in its element 0.
    std::array<OldRow, 9> mwdb;
    std::array<OldRow, 42> wdb2;
    std::array<OldRow, 81> dlg;
    OldRow other;
};

// What a version 1 file leaves for its conversion, per slot; the symbol
// type, too, is checked only for the slots the design uses.
struct OldTables {
    // All four per-slot arrays are indexed by slot number 1 to 9, so element 0 is never filled.
    std::array<int16_t, 10> symbolRadius{};  // twips
    // The Place text taken after the slot's symbol type was read, appended to the error raised in
    // the conversion when that type is not a symbol type.
    std::array<std::string, 10> symbolTypeAt;
    // Read only from files before 1.50 and already renumbered for files before 1.40; it is copied,
    // less one, onto the selected rows of the slot.
    std::array<int16_t, 10> fileColorCode{};
    std::array<std::string, 10> fileColorCodeAt;
    std::array<OldRows, 10> rows;
    // Read near the end of the file, after the slots and before the text slots, so the conversion
    // that needs it runs last.
    std::string textFontName;
};

// Font size codes 1 to 6: point size, ascent and line height in old pixels.
struct OldFont {
    int16_t points;
    int16_t ascent;
    int16_t height;
};
// Indexed by size code minus one: code 3, for example, gives 12 points, ascent 16 and height 20.
constexpr std::array<OldFont, 6> kOldFonts = {
    {{8, 11, 13}, {10, 13, 16}, {12, 16, 20}, {14, 19, 24}, {18, 23, 29}, {24, 29, 37}}};

// A code outside the table is a point size of its own.
int16_t OldPointSize(int16_t code) {
    // Code 3 gives 12 and code 20 gives 20.
    return code >= 1 && code <= 6 ? kOldFonts[static_cast<size_t>(code - 1)].points : code;
}

// The metrics of a code outside the table are those of the 12-point row
// scaled to its point size.
OldFont OldFontOf(int16_t code) {
    if (code >= 1 && code <= 6) return kOldFonts[static_cast<size_t>(code - 1)];
    // Code 36, for example, gives ascent 36 * 16 / 12 = 48 and height 36 * 20 / 12 = 60.
    return {code, ToInt16(code * 16.0 / 12), ToInt16(code * 20.0 / 12)};
}

// Files before 1.40 numbered the colour codes 1 to 6 otherwise.
int16_t RenumberOldColorCode(int16_t code) {
    static constexpr std::array<int16_t, 7> kNew = {0, 16, 11, 12, 13, 14, 15};
    // Element 0 is never read because only codes 1 to 6 index the table; code 2 becomes 11, while
    // 0 and 7 upward pass through unchanged.
    return code >= 1 && code <= 6 ? kNew[static_cast<size_t>(code)] : code;
}

// Projection names of version 1 files; the first match wins.
constexpr std::array<std::pair<std::string_view, std::string_view>, 13> kOldProjNames = {{
    {"NORMAL MERCATOR", "Mercator"},
    {"EQUIRECTANGULAR", "Equirectangular"},
    {"HAMMER EQUAL-AREA", "Hammer Equal-Area"},
    {"ROBINSON", "Robinson"},
    {"EQUIDISTANT CONIC", "Equidistant Conic"},
    {"CONFORMAL CONIC", "Conformal Conic"},
    {"ALBERS EQUAL-AREA", "Albers Equal-Area"},
    {"GNOMONIC", "Gnomonic Azimuthal"},
    {"STEREOGRAPHIC", "Stereographic Azimuthal"},
    {"ORTHOGRAPHIC", "Orthographic Azimuthal"},
    {"VERTICAL PERSPECTIVE", "Vertical Perspective Azimuthal"},
    {"AZIMUTHAL EQUIDISTANT", "Azimuthal Equidistant"},
    {"AZIMUTHAL EQUAL-AREA", "Azimuthal Equal-Area"},
}};

// Old symbol types 3 to 11 in the present numbering; others stay.
int16_t RenumberOldSymbolType(int16_t type) {
    // Elements 0 to 2 are never read; type 3 becomes 5, type 9 becomes 3, and type 11 stays 11.
    static constexpr std::array<int16_t, 12> kNew = {0, 1, 2, 5, 6, 7, 8, 9, 10, 3, 12, 11};
    return type >= 3 && type <= 11 ? kNew[static_cast<size_t>(type)] : type;
}

// The fields of one angle joined into its degree/minute/second text. The
// current version writes it as one text field, which cannot hold a double
// quote where it needs quotes; the part that makes it so is named.
std::string JoinedAngle(OldInput& in, std::string_view what, int parts) {
    // The parts are joined with four blanks between them, and they are read in order from the
    // input.
    std::string text;
    for (int k = 0; k < parts; ++k) {
        if (k > 0) text += "    ";
        text += in.Text(std::string(what) + " part " + std::to_string(k + 1));
        // The check runs after each part is appended, so a failure is reported right after the
        // part that made the joined text unwritable as one field.
        in.Check(TextFieldForm(text, FileCoding::Utf8).has_value(),
                 "Text with a double quote inside and a comma or a leading blank");
    }
    return text;
}

// The present feature class of old row `row` of a PKD or PKV file; 0: none.
int Wdb2Class(int row) {
    // Rows 19, 20, 32 and 35 have no class, and each such row lowers the later rows by one more:
    // row 21 gives 18, row 36 gives 31, row 41 gives 36. Rows 13 and 14 both give class 13, so
    // when both are selected the later row, 14, is the one kept.
    if (row <= 13) return row;
    if (row <= 18) return row - 1;
    if (row <= 20) return 0;
    if (row <= 31) return row - 3;
    if (row == 32) return 0;
    if (row <= 34) return row - 4;
    if (row == 35) return 0;
    return row - 5;
}

// The same for old rows 1 to 80 of a GRF or GRV file.
int DlgClass(int row) {
    // Each old row without a class shifts the later ones down by one more.
    static constexpr std::array<int, 8> kGaps = {25, 38, 50, 56, 67, 71, 75, 79};
    // Because kGaps is ascending, shift counts the gaps below the row. Row 26 passes gap 25 and
    // gives 25, row 40 passes 25 and 38 and gives 38, row 80 passes all eight and gives 72, and
    // row 79 gives 0.
    int shift = 0;
    for (int gap : kGaps) {
        if (row == gap) return 0;
        if (row > gap) ++shift;
    }
    return row - shift;
}

// Feature classes of the input files from the old rows; text items packed;
// the per-file lists trimmed to the files the design names.
void ConvertVersion1(DesignState& d, PlotState& p, const OldTables& old) {
    // These colours hold standard colours set by the reader and pass through PaletteRgb here, as
    // the feature colours below do.
    d.BackColor = PaletteRgb(d.BackColor);
    d.GridColor = PaletteRgb(d.GridColor);
    d.GcColor = PaletteRgb(d.GcColor);

    // The reader filled all nine slots; here the per-file lists are cut back to NumInputFiles,
    // plus element 0, so later slots are dropped.
    const int16_t files = d.NumInputFiles;
    d.InputFiles.resize(static_cast<size_t>(files) + 1);
    // The ASCII names hold the grid outputs first and then one name per file. The reader sized the
    // list for nine files, and this resize keeps only the names the design uses.
    p.AscFileName.resize(static_cast<size_t>(p.GridOutputCount + files) + 1);
    for (int i = 1; i <= files; ++i) d.InputFileLabelFontName(i) = old.textFontName;

    // The items close up over the empty slots and all take the design's one
    // text font, without styles.
    int32_t n = 0;
    // Items move only downward (to is never above k), so an item is never overwritten before it is
    // read. With slot 1 empty and slots 2 and 3 holding text, these become items 1 and 2, and n is
    // 2. The resize below then drops the stale copies left past n.
    for (size_t k = 1; k < d.TextItems.size(); ++k) {
        if (d.TextItems[k].TextItemText.empty()) continue;
        const auto to = static_cast<size_t>(++n);
        if (to != k) d.TextItems[to] = d.TextItems[k];
        TextItem& item = d.TextItems[to];
        item.TextItemFontName = old.textFontName;
        item.TextItemBold = item.TextItemItalic = item.TextItemUnderline = item.TextItemStrikethru = false;
        item.TextItemFromLabel = false;
    }
    d.NumTextItems = n;
    d.TextItems.resize(static_cast<size_t>(n) + 1);

    // One pixel of the present area in twips, used as both the line and the border width of every
    // converted feature.
    const int16_t pixel = ToInt16(d.TwipsPerPixelY);
    for (int i = 1; i <= files; ++i) {
        InputFileRecord& file = d.InputFile(i);
        // Every feature class starts from the default symbology, so classes without a selected old
        // row keep that default.
        file.Features.assign(static_cast<size_t>(d.NumGeoFeatures) + 1, FeatureSymbology{});
        if (!IsSymbolType(file.SymbolType))
            Raise(std::string(kSymbolTypeOutside) + old.symbolTypeAt[static_cast<size_t>(i)]);
        const OldRows& rows = old.rows[static_cast<size_t>(i)];
        const int16_t radius = old.symbolRadius[static_cast<size_t>(i)];
        // Unselected rows and rows with no present class are skipped before the colour check, so a
        // bad colour number fails only on a row that would be used. A later row that maps to the
        // same class replaces an earlier one.
        const auto set = [&](int cls, const OldRow& row) {
            if (row.selected == 0 || cls == 0) return;
            if (!IsStandardColorNumber(row.color)) Raise(StandardColorOutside(row.color) + row.colorAt);
            file.Features[static_cast<size_t>(cls)] = {true, PaletteRgb(StandardColor(row.color)), pixel, radius,
                                                       pixel};
        };
        // The file name decides which one of the four old row sets applies, and only that set is
        // converted.
        switch (Version1FeatureRows(file.Name)) {
        case GeofeatureTable::WdbFeatures:
            for (int row = 1; row <= 41; ++row) set(Wdb2Class(row), rows.wdb2[size_t(row)]);
            break;
        case GeofeatureTable::DlgFeatures:
            for (int row = 1; row <= 80; ++row) set(DlgClass(row), rows.dlg[size_t(row)]);
            break;
        case GeofeatureTable::MwdbFeatures:
            for (int row = 1; row <= 8; ++row) set(row, rows.mwdb[size_t(row)]);
            break;
        // Files of the other kinds keep a single old row, which becomes feature class 1.
        case GeofeatureTable::AllFeatures: set(1, rows.other); break;
        }
    }
}

}  // namespace

// Returns the old 640 by 461 pixel drawing area in twips of the present screen.
OldDrawingArea ReadVersion1(ListInput& li, int16_t v, CnfRecord& r, float scaleWidth, float scaleHeight) {
    OldInput in(li);
    DesignState& d = r.d;
    PlotState& p = r.p;
    OldTables old;

    // Positions and sizes are pixels of a 640 by 461 drawing area: fitted
    // into the present area with one scale, centred.
    const float tppX = d.TwipsPerPixelX;
    const float tppY = d.TwipsPerPixelY;
    const float oldW = 640 * tppX;
    const float oldH = 461 * tppY;
    float factorX = 0;
    float factorY = 0;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    Fitting([&] {
        // ratio compares the old area's height-to-width with the present area's. At 1 or more the
        // old area is the taller one, so height limits it and it is centred across. Otherwise s
        // reduces to scaleWidth / oldW and the area is centred down. Example: 15 twips per pixel
        // and an area of 9600 by 13830 give ratio 0.5, s 1, factors of 15 and offsetY of about
        // 3457.
        const double ratio = CheckedDiv(CheckedDiv(oldH, oldW), CheckedDiv(scaleHeight, scaleWidth));
        const double s = ratio >= 1 ? scaleHeight / double(oldH) : scaleHeight * ratio / oldH;
        factorX = static_cast<float>(s * tppX);
        factorY = static_cast<float>(s * tppY);
        if (ratio >= 1) offsetX = ToInt32((scaleWidth - 640 * double(factorX)) / 2);
        else offsetY = ToInt32(scaleHeight * (1 - ratio) / 2);
    });

    // Names with no match are kept as they stand.
    for (const auto& [stored, name] : kOldProjNames)
        if (d.ProjName == stored) {
            d.ProjName = name;
            break;
        }
    // Great circles in version 1 files are drawn two pixels wide.
    d.GcLineWidth = ToInt16(2 * double(tppY));
    FreshTextItems(d, 100);
    d.InputFiles.clear();
    // All nine slots are read whatever the file count says, because the file stores nine;
    // ConvertVersion1 trims them later.
    d.ResizeInputFiles(9);

    d.ProjCode = in.Integer("projection code");
    // Old projection codes 3 to 5 all become gnomonic and 9 to 11 all become azimuthal equal-area.
    if (d.ProjCode >= 3 && d.ProjCode <= 5) d.ProjCode = ProjGnomonic;
    if (d.ProjCode >= 9 && d.ProjCode <= 11) d.ProjCode = ProjAzEqualArea;
    if (v < 150) in.Text("text after the projection code");
    d.GridTypeText = ReadGridTypeText(in);
    d.GridType = in.Integer("grid type");
    in.Check(d.GridType >= 1 && d.GridType <= 5, "Grid type outside 1 to 5");
    // Grid type 1 writes two grid outputs, type 5 none, and types 2 to 4 one each.
    p.GridOutputCount = d.GridType == 1 ? 2 : d.GridType == 5 ? 0 : 1;
    // Sized so that index GridOutputCount + 9, the ASCII name of slot 9, fits.
    p.AscFileName.assign(static_cast<size_t>(p.GridOutputCount) + 10, {});
    p.MapFillFraction = ReadFillFraction(in, v <= 120);
    d.ConicN = in.Double("projection constant n");
    d.ConicC = in.Double("projection constant C");
    d.ConicRho0 = in.Double("projection constant rho0");
    d.ConicF = in.Double("projection constant F");
    d.ConicG = in.Double("projection constant G");
    d.NumInputFiles = in.Integer("number of input files");
    in.Check(d.NumInputFiles >= 0 && d.NumInputFiles <= 9, "Number of input files outside 0 to 9");

    for (int i = 1; i <= 9; ++i) {
        const auto slot = static_cast<size_t>(i);
        OldRows& rows = old.rows[slot];
        const auto of = [i](std::string_view what) {
            return std::string(what) + " of input file slot " + std::to_string(i);
        };
        const auto ofRow = [i](std::string_view what, int row) {
            return std::string(what) + " of old row " + std::to_string(row) + " of input file slot " +
                   std::to_string(i);
        };
        // A missing value here aborts the read through OldInput, which names the field and the
        // slot in its message.
        d.InputFileName(i) = in.Text(of("path"));
        const std::string sizeText = in.Text(of("symbol size"));
        // The size in old pixels, as many pixels of the present area, at least one.
        old.symbolRadius[slot] = in.Convert([&] {
            int16_t n = ToInt16(scaleHeight * LeadingNumber(sizeText) / 461 / tppY);
            if (n == 0) n = 1;
            return ToInt16(static_cast<float>(n * tppY));
        });
        d.InputFileSymbolType(i) = RenumberOldSymbolType(in.Integer(of("symbol type")));
        // The place is kept because the type is only checked in ConvertVersion1, for the slots the
        // design uses.
        old.symbolTypeAt[slot] = in.Place();
        if (v < 150) {
            const int16_t code = in.Integer(of("colour code"));
            old.fileColorCode[slot] = v < 140 ? RenumberOldColorCode(code) : code;
            old.fileColorCodeAt[slot] = in.Place();
        }
        // From after 1.40 each old row carries its own flag and colour number, and each slot
        // carries label font settings.
        if (v > 140) {
            const auto readRow = [&](OldRow& to, int row) {
                to.selected = in.Integer(ofRow("selection flag", row));
                to.color = in.Integer(ofRow("colour number", row));
                to.colorAt = in.Place();
            };
            for (int row = 1; row <= 8; ++row) readRow(rows.mwdb[size_t(row)], row);
            for (int row = 1; row <= 41; ++row) readRow(rows.wdb2[size_t(row)], row);
            for (int row = 1; row <= 80; ++row) readRow(rows.dlg[size_t(row)], row);
            readRow(rows.other, 1);
            const int16_t sizeCode = in.Integer(of("label font size"));
            d.InputFileLabelFontSize(i) =
                in.Convert([&] { return ToInt16(OldPointSize(sizeCode) * double(factorY) / 15); });
            const int16_t colorCode = in.Integer(of("label colour code"));
            // Colour codes are stored from 1, so one less gives the standard palette number.
            d.InputFileLabelFontColor(i) = StandardPaletteColor(in, colorCode - 1);
            in.Integer(of("label value"));
        }
        // Before 1.50 only selection flags are stored, for mwdb rows 0 to 5; their colours come
        // from the slot's colour code below.
        if (v < 150) {
            in.Integer(of("ignored value"));
            for (int row = 0; row <= 5; ++row)
                rows.mwdb[size_t(row)].selected = in.Integer(ofRow("selection flag", row));
        }
        // Files from 1.30 to 1.40 also store flags for the remaining mwdb rows and for every WDB
        // and DLG row.
        if (v >= 130 && v <= 140) {
            for (int row = 6; row <= 8; ++row)
                rows.mwdb[size_t(row)].selected = in.Integer(ofRow("selection flag", row));
            for (int row = 1; row <= 41; ++row)
                rows.wdb2[size_t(row)].selected = in.Integer(ofRow("selection flag", row));
            for (int row = 1; row <= 80; ++row)
                rows.dlg[size_t(row)].selected = in.Integer(ofRow("selection flag", row));
        }
        // The slot's ASCII name goes after the grid outputs' names.
        Item(p.AscFileName, p.GridOutputCount + i) = in.Text(of("ASCII output name"));
    }

    if (v < 150) {
        for (int i = 1; i <= 9; ++i) {
            OldRows& rows = old.rows[static_cast<size_t>(i)];
            // Stored 0 meant selected; the stored rows move one row up.
            for (int row = 8; row >= 0; --row) {
                int16_t& s = rows.mwdb[size_t(row)].selected;
                // Flags other than 0 and 1 are left as they are, and count as selected.
                if (s == 0) s = -1;
                else if (s == 1) s = 0;
            }
            // Rows 0 to 4 move up into 1 to 5. In 1.20 files rows 0 to 5 move into 1 to 6, and
            // rows 7 and 8 are cleared. The loop runs downward so that each row is copied before
            // it is overwritten.
            int last = 5;
            if (v == 120) {
                rows.mwdb[7].selected = rows.mwdb[8].selected = 0;
                last = 6;
            }
            for (int row = last; row >= 1; --row) rows.mwdb[size_t(row)].selected = rows.mwdb[size_t(row - 1)].selected;

            // The slot's one colour for its selected rows.
            const auto n = static_cast<int16_t>(old.fileColorCode[static_cast<size_t>(i)] - 1);
            const std::string& at = old.fileColorCodeAt[static_cast<size_t>(i)];
            const auto colour = [&](OldRow& row) {
                if (row.selected == 0) return;
                row.color = n;
                row.colorAt = at;
            };
            switch (Version1FeatureRows(d.InputFileName(i))) {
            case GeofeatureTable::WdbFeatures:
                for (int row = 1; row <= 41; ++row) colour(rows.wdb2[size_t(row)]);
                break;
            case GeofeatureTable::DlgFeatures:
                for (int row = 1; row <= 80; ++row) {
                    // In 1.20 files every DLG row is first marked selected, so all of them take
                    // the slot colour.
                    if (v == 120) rows.dlg[size_t(row)].selected = -1;
                    colour(rows.dlg[size_t(row)]);
                }
                break;
            case GeofeatureTable::MwdbFeatures:
                for (int row = 1; row <= 8; ++row) colour(rows.mwdb[size_t(row)]);
                break;
            case GeofeatureTable::AllFeatures:
                // The single row of other files is always selected here.
                rows.other.selected = -1;
                colour(rows.other);
                break;
            }
        }
    }

    p.CnfFileName = in.Text("design file path");
    p.CgmFileName = in.Text("CGM file path");
    p.BmpFileName = in.Text("BMP file path");
    if (!p.BmpFileName.empty()) {
        // The check keeps the replace below in range; "MAP.PCX", for example, becomes "MAP.bmp".
        in.Check(p.BmpFileName.size() >= 3, "BMP file path shorter than its extension");
        p.BmpFileName.replace(p.BmpFileName.size() - 3, 3, "bmp");
    }
    in.Text("fourth path");
    const std::string gridName1 = in.Text("grid output name 1");
    const std::string gridName2 = in.Text("grid output name 2");
    // The grid names are always read, but they are stored only for the outputs the grid type has.
    if (p.GridOutputCount >= 1) p.AscFileName[1] = gridName1;
    if (p.GridOutputCount == 2) p.AscFileName[2] = gridName2;
    // The great circle path is stored only after 1.31 and the DXF path only after 1.40.
    if (v > 131) p.GcFileName = in.Text("great circle file path");
    if (v > 140) p.DxfFileName = in.Text("DXF file path");
    in.Integer("ignored value");
    in.Integer("ignored value");

    // Positions are joined from four parts and spacings from three.
    d.BoundsText[0] = JoinedAngle(in, "northern boundary", 4);
    d.BoundsText[1] = JoinedAngle(in, "southern boundary", 4);
    d.BoundsText[2] = JoinedAngle(in, "latitude spacing", 3);
    d.BoundsText[3] = JoinedAngle(in, "western boundary", 4);
    d.BoundsText[4] = JoinedAngle(in, "eastern boundary", 4);
    d.BoundsText[5] = JoinedAngle(in, "longitude spacing", 3);
    if (v > 120) {
        d.BoundsText[6] = JoinedAngle(in, "centre latitude", 4);
        d.BoundsText[7] = JoinedAngle(in, "centre longitude", 4);
        d.BoundsText[8] = JoinedAngle(in, "azimuthal range", 3);
        d.BoundsText[9] = in.Text("perspective height");
    }
    d.StdParText[0] = JoinedAngle(in, "northern standard parallel", 4);
    d.StdParText[1] = JoinedAngle(in, "southern standard parallel", 4);
    // Files up to 1.20 store no arc-second fields, so the else branch derives each one from its
    // degree field times SecPerDeg.
    ReadBoundaryFields(in, d);
    if (v > 120) {
        ReadBoundarySeconds(in, d);
        in.Double("ignored value");
        d.AzRangeSec = in.Long("azimuthal range in arc-seconds");
        d.VpP = in.Double("perspective point distance");
    } else {
        in.Convert([&] {
            const double sec = d.SecPerDeg;
            d.LatNorthSec = ToInt32(d.LatNorth * sec);
            d.LatSouthSec = ToInt32(d.LatSouth * sec);
            d.LatSpacingSec = ToInt32(d.LatSpacing * sec);
            d.FrameEastSec = ToInt32(d.FrameEast * sec);
            d.FrameWestSec = ToInt32(d.FrameWest * sec);
            d.LonSpacingSec = ToInt32(d.LonSpacing * sec);
            d.LonEastSec = ToInt32(d.LonEast * sec);
            d.LonWestSec = ToInt32(d.LonWest * sec);
        });
    }
    ReadMapExtent(in, d, p);

    old.textFontName = in.Text("font name");
    // Empty names and names starting with COUR become Courier New, names starting with HELV become
    // Arial, and any other name is kept.
    if (old.textFontName.empty() || old.textFontName.compare(0, 4, "COUR") == 0) old.textFontName = "Courier New";
    else if (old.textFontName.compare(0, 4, "HELV") == 0) old.textFontName = "Arial";
    if (v > 140) {
        d.DisplayLabels = in.Flag("label display flag");
        in.Integer("ignored value");
        d.UtmSpheroidName = in.Text("spheroid name");
        // The old GRS80 spheroid name is read as WGS84.
        if (d.UtmSpheroidName == "GRS80 1980") d.UtmSpheroidName = "WGS84 1984";
        in.Integer("ignored value");
        ReadUtmParameters(in, d);
        d.UtmText[0] = JoinedAngle(in, "UTM central longitude", 4);
        d.UtmText[1] = JoinedAngle(in, "UTM latitude of origin", 4);
        // Field 4 is read as decimal text and the others as plain text.
        for (int k = 2; k <= 10; ++k)
            d.UtmText[static_cast<size_t>(k)] =
                k == 4 ? in.DecimalText(Numbered("UTM text", k)) : in.Text(Numbered("UTM text", k));
    }

    // Files before 1.30 store 40 text slots and later ones 100; empty slots are closed up in
    // ConvertVersion1.
    const int slots = v < 130 ? 40 : 100;
    for (int t = 1; t <= slots; ++t) {
        const auto k = static_cast<size_t>(t);
        const auto of = [t](std::string_view what) { return std::string(what) + " of text slot " + std::to_string(t); };
        bool shorter = false;
        // Unlike version 2, a line shorter than its quotes is accepted here, and shorter is not
        // checked.
        d.TextItems[k].TextItemText = in.InnerLine(of("text"), shorter);
        const int16_t sizeCode = in.Integer(of("font size code"));
        const OldFont font = in.Convert([&] { return OldFontOf(sizeCode); });
        int16_t colorCode = in.Integer(of("colour code"));
        if (v < 140) colorCode = RenumberOldColorCode(colorCode);
        d.TextItems[k].TextItemColor = StandardPaletteColor(in, colorCode - 1);
        const int16_t q = in.Integer(of("rotation code"));
        const int16_t x = in.Integer(of("x"));
        const int16_t x2 = in.Integer(of("second x"));
        const int16_t y = in.Integer(of("y"));
        const int16_t y2 = in.Integer(of("second y"));
        const int16_t w = in.Integer(of("character width"));
        const int16_t a = in.Integer(of("ascent"));
        in.Integer(of("ignored value"));
        in.Convert([&] {
            // With code 3 and factorY 15, size is 12 * 15 / 15 = 12, ascent is 16 * 15 = 240,
            // height is 300 and the descent is 60.
            d.TextItems[k].TextItemFontSize = ToInt16(font.points * double(factorY) / 15);
            const int32_t ascent = ToInt16(font.ascent * double(factorY));
            const int32_t height = ToInt16(font.height * double(factorY));
            // Rotation codes 1 to 4 give 0, 90, 180 and 270 degrees.
            d.TextItems[k].TextItemRotation = ToInt16((q - 1) * 90);
            int64_t tx = ToInt32(x * double(factorX) + offsetX);
            int64_t ty = ToInt32(y * double(factorY) + offsetY);
            const int64_t tx2 = ToInt32(x2 * double(factorX) + offsetX);
            const int64_t ty2 = ToInt32(y2 * double(factorY) + offsetY);
            d.TextItems[k].TextItemCharWidth = ToInt16(w * double(factorX));
            d.TextItems[k].TextItemAscent = ToInt16(a * double(factorY));
            d.TextItems[k].TextItemDescent = ToInt16(height - ascent);
            // The stored point becomes the start of the base line.
            switch (d.TextItems[k].TextItemRotation) {
            case 0: ty -= height - ascent; break;
            case 90: tx += ascent; break;
            case 180:
                tx = 2 * tx2 - tx;
                ty -= ascent;
                break;
            case 270:
                tx += height - ascent;
                ty = 2 * ty2 - ty;
                break;
            default: break;
            }
            d.TextItems[k].TextItemX = ToInt32(double(tx));
            d.TextItems[k].TextItemY = ToInt32(double(ty));
        });
        d.TextItems[k].TextItemFontName = old.textFontName;
        // Set to the same value on every slot, so files with no text slots never reach it.
        d.VectorTextScale = 100;
        if (v > 140) in.Integer(of("ignored value"));
    }
    for (int k = 0; k < 4; ++k) in.Integer("ignored value");

    // These defaults stay for files up to 1.31, which store no background, grid or great circle
    // colours.
    d.BackColor = StandardColor(1);
    d.GridColor = StandardColor(15);
    if (v > 131) {
        const int16_t back = in.Integer("background colour code");
        // The stored background code gives a standard colour as (code - 7) / 16: 23 gives 1, and
        // 247 gives 15.
        d.BackColor = CheckedStandardColor(in, in.Convert([&] { return ToInt16((back - 7) / 16.0); }));
        d.GridColor = CheckedStandardColor(in, in.Integer("grid colour code"));
        d.GcEndText[0] = JoinedAngle(in, "great circle start latitude", 4);
        d.GcEndText[1] = JoinedAngle(in, "great circle start longitude", 4);
        d.GcEndText[2] = JoinedAngle(in, "great circle end latitude", 4);
        d.GcEndText[3] = JoinedAngle(in, "great circle end longitude", 4);
        // The place is kept for the later check of the great circle ends.
        r.greatCircleEndsAt = ReadGreatCircleEnds(in, d);
        d.GcDefined = in.Flag("great circle flag");
        d.GcColor = CheckedStandardColor(in, in.Integer("great circle colour code"));
    }

    // The conversion runs last, since it needs the text font name and the feature rows read above.
    ConvertVersion1(d, p, old);
    return {oldW, oldH};
}

}  // namespace tlrx
