#include "app/ContainerDropTarget.h"

#include "app/TarnwickFrm.h"

bool ContainerDropTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& paths)
{
    if (paths.empty() || !frame.canOpen())
        return false;
    frame.openContainer(paths[0]);
    return true;
}
