/*
 * Computes where the main window's parts go and where a dragged window lands, with no stored
 * state. ComputeMainLayout places the title strip, picture strip and list for a window mode using
 * the size constants of MainLayout.h, and calls ListColumns to split a docked list into columns.
 * SnapToEdges adjusts a window's top-left against the work area's four edges.
 */
#include "app/MainLayout.h"

#include <algorithm>
#include <cstdlib>

// Integer division rounds down, so a 600-pixel list gets 2 columns and a 100-pixel one still gets
// 1.
int ListColumns(int listWidth) {
    return std::max(1, listWidth / ListColumnWidth);
}

TMainLayout ComputeMainLayout(int mode, int bandWidth, bool collapsed, int tallHeight) {
    TMainLayout l;
    switch (mode) {
    case wmDockTop:
    case wmDockBottom: {
        const bool top = mode == wmDockTop;
        l.clientWidth = bandWidth;
        l.kieruCaption = top ? "5" : "6";
        l.kieruHint = "こそこそ隠れる";
        // A collapsed band returns before the panel and list are placed, so both stay zero-sized
        // and columns stays 1.
        if (collapsed) {
            l.clientHeight = KieruPanelCollapsedHeight;
            l.kieruPanel = {0, 0, bandWidth, KieruPanelCollapsedHeight};
            return l;
        }
        l.clientHeight = DockedBandHeight;
        // The title strip lies on the side of the screen edge.
        const int stripY = top ? 0 : ParamPanelHeight;
        const int bodyY = top ? KieruPanelHeight : 0;
        l.kieruPanel = {0, stripY, bandWidth, KieruPanelHeight};
        // The picture strip sits left in a top band and right in a bottom band; the list takes the
        // rest, e.g. 1920 wide gives a 1663-pixel list in 6 columns.
        const int listWidth = std::max(0, bandWidth - ParamPanelWidth);
        l.paramPanel = {top ? 0 : listWidth, bodyY, ParamPanelWidth, ParamPanelHeight};
        l.list = {top ? ParamPanelWidth : 0, bodyY, listWidth, ParamPanelHeight};
        l.columns = ListColumns(listWidth);
        return l;
    }
    case wmWide:
        l.clientWidth = 2 * ParamPanelWidth;
        l.clientHeight = DockedBandHeight;
        l.kieruPanel = {0, 0, l.clientWidth, KieruPanelHeight};
        l.paramPanel = {0, KieruPanelHeight, ParamPanelWidth, ParamPanelHeight};
        l.list = {ParamPanelWidth, KieruPanelHeight, ParamPanelWidth, ParamPanelHeight};
        l.kieruHint = "どっか行きたい";
        return l;
    // Modes outside the enum fall here; the list gets what the 75 pixels of strips leave, 125 at
    // the default height of 200.
    case wmTall:
    default:
        l.clientWidth = ParamPanelWidth;
        l.clientHeight = std::max(tallHeight, KieruPanelHeight + ParamPanelHeight);
        l.kieruPanel = {0, 0, ParamPanelWidth, KieruPanelHeight};
        l.paramPanel = {0, KieruPanelHeight, ParamPanelWidth, ParamPanelHeight};
        l.list = {0, KieruPanelHeight + ParamPanelHeight, ParamPanelWidth,
                  l.clientHeight - KieruPanelHeight - ParamPanelHeight};
        l.kieruHint = "どっか行きたい";
        return l;
    }
}

TSnapPoint SnapToEdges(int x, int y, int width, int height, int workLeft, int workTop,
                       int workRight, int workBottom, int distance) {
    auto snap = [distance](int pos, int size, int low, int high) {
        // The low edge is tested first and wins when both are in reach; e.g. x 1895, width 20,
        // right edge 1920 gives 1900.
        if (std::abs(pos - low) <= distance)
            return low;
        if (std::abs(pos + size - high) <= distance)
            return high - size;
        return pos;
    };
    return {snap(x, width, workLeft, workRight), snap(y, height, workTop, workBottom)};
}
