/*
 * Refuses an empty drop; otherwise only the first path is offered to `open`.
 */
#include "app/ContainerDropTarget.h"

bool ContainerDropTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& paths)
{
    return !paths.empty() && open(paths[0]);
}
