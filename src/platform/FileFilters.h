#pragma once
// The filters the program's file choices hand the file dialog, as
// "Description|patterns" pairs joined by "|", patterns separated by ";".
// Kept together so that the dialog's own tests go over every one of them.

#include <array>

namespace tlrx {

// The digital map files, one group per family of map file readers.
inline constexpr const char* kMapFileFilter =
    "ASCII (.prn, .utm)|*.prn;*.utm|MWDB2 (.all, .pnt, .cci)|*.all;*.pnt;*.cci|USGS DLG (.grv, .grf)|*.grv;*.grf|"
    "TLRX (.map)|*.map|WDB1 (.dat)|*.dat|WDB2 (.pkv, .pkd)|*.pkv;*.pkd|World (.mp1, .mps)|*.mp1;*.mps";

// The exports of the map.
inline constexpr const char* kBmpFilter = "BMP Files (*.bmp)|*.bmp";
inline constexpr const char* kCgmFilter = "CGM Files (*.cgm)|*.cgm";
inline constexpr const char* kDxfFilter = "DXF Files (*.dxf)|*.dxf";
inline constexpr const char* kWmfFilter = "WMF Files (*.wmf)|*.wmf";
inline constexpr const char* kAsciiOutputFilter = "Text Files (*.txt)|*.txt";

// The great and small circle files, the design files and the reports.
inline constexpr const char* kCircleFileFilter = "PRN Files (*.prn)|*.prn";
inline constexpr const char* kDesignFileFilter = "Configuration (*.cnf)|*.cnf";
inline constexpr const char* kReportFilter = "RTF Files (*.rtf)|*.rtf";

inline constexpr std::array kFileDialogFilters = {kMapFileFilter,    kBmpFilter,        kCgmFilter,
                                                  kDxfFilter,        kWmfFilter,        kAsciiOutputFilter,
                                                  kCircleFileFilter, kDesignFileFilter, kReportFilter};

}  // namespace tlrx
