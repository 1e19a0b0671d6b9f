#include "app/TarnwickApp.h"

#include <wx/uilocale.h>

#include "app/TarnwickFrm.h"

bool TarnwickFrmApp::OnInit()
{
    // File names and clump names are in the user's narrow encoding, which
    // stays "C" unless the program asks for the user's own locale.
    wxUILocale::UseDefault();
    // The base class's OnInit is not called: it would parse the command line.
    // The title is a placeholder until CreateGUIControls sets the real one.
    TarnwickFrm* frame = new TarnwickFrm(nullptr, 1, "Tarnwick", wxDefaultPosition, wxDefaultSize, TarnwickFrm::windowStyle);
    SetTopWindow(frame);
    frame->Show();
    openFileArgument(*frame);
    return true;
}

// Of several files only the first is opened, as when they are dropped.
void TarnwickFrmApp::openFileArgument(TarnwickFrm& frame)
{
    if (argc > 1)
        frame.openContainer(argv[1]);
}
