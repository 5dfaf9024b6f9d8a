// What the program's libraries leave to the front end, installed for the life of one object: the toolbar's
// tips shown as Qt tooltips, the frame's drop-down items owner-drawn by its menu painter, and the print
// device grids print to.
#pragma once

namespace rt::qt {
class QtFrontEnd;
}

class ProgramHooks {
public:
    explicit ProgramHooks(rt::qt::QtFrontEnd& front);
    ~ProgramHooks();
    ProgramHooks(const ProgramHooks&) = delete;
    ProgramHooks& operator=(const ProgramHooks&) = delete;
};
