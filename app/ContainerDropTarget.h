#pragma once

#include <functional>

#include <wx/dnd.h>

// Hands a file dropped onto a window to `open`, which says whether it took
// it. Of several files only the first is offered.
class ContainerDropTarget : public wxFileDropTarget {
public:
    using Open = std::function<bool(const wxString& path)>;

    explicit ContainerDropTarget(Open open) : open(std::move(open)) {}

    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& paths) override;

private:
    Open open;
};
