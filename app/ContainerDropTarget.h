#pragma once

#include <wx/dnd.h>

class TarnwickFrm;

// Opens a file dropped onto the main window as if it had been chosen in the
// open command's file dialog. Of several files only the first is opened.
class ContainerDropTarget : public wxFileDropTarget {
public:
    explicit ContainerDropTarget(TarnwickFrm& frame) : frame(frame) {}

    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& paths) override;

private:
    TarnwickFrm& frame;
};
