// The mannequin chooser's seam.
#include "projects/mannequin_chooser.h"

#include <utility>

namespace projects {

namespace {

MannequinChooser& installed()
{
    // Built on first use and shared by every call, so a chooser set once serves each later run.
    static MannequinChooser chooser;
    return chooser;
}

} // namespace

void runMannequinChooser()
{
    if (installed())
        installed()();
}

MannequinChooser setMannequinChooser(MannequinChooser chooser)
{
    // Hands back the chooser it replaces.
    return std::exchange(installed(), std::move(chooser));
}

} // namespace projects
