#pragma once

#include <wx/app.h>

// Starts the program: creates the main window and shows it. Command-line
// arguments are ignored.
class TarnwickFrmApp : public wxApp {
public:
    bool OnInit() override;
    int OnExit() override { return 0; }
};
