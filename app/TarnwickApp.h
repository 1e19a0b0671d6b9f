#pragma once

#include <wx/app.h>

class TarnwickFrm;

// Starts the program: creates the main window and shows it. A file given on
// the command line (`tarnwick FILE`, as a file manager's "Open with" runs
// it) is then opened as the open command opens a chosen file; other
// arguments are ignored.
class TarnwickFrmApp : public wxApp {
public:
    bool OnInit() override;
    int OnExit() override { return 0; }

private:
    void openFileArgument(TarnwickFrm& frame);
};
