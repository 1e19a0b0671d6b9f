#pragma once

#include <initializer_list>
#include <vector>

#include <wx/window.h>

// Disables the given controls, in order, for its lifetime and enables them
// again, in the same order, however the scope is left.
class DisabledButtons {
public:
    DisabledButtons(std::initializer_list<wxWindow*> buttons) : buttons(buttons)
    {
        for (wxWindow* button : this->buttons)
            button->Disable();
    }
    ~DisabledButtons()
    {
        for (wxWindow* button : buttons)
            button->Enable();
    }
    DisabledButtons(const DisabledButtons&) = delete;
    DisabledButtons& operator=(const DisabledButtons&) = delete;

private:
    std::vector<wxWindow*> buttons;
};
