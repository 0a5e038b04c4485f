// The seam of the mannequin chooser.
#include "outside/figurepick.h"

#include <utility>

namespace outside {

namespace {

MannequinChooserHook& installed()
{
    static MannequinChooserHook chooser;
    return chooser;
}

} // namespace

void Donemannequin()
{
    if (installed())
        installed()();
}

MannequinChooserHook setMannequinChooser(MannequinChooserHook chooser)
{
    return std::exchange(installed(), std::move(chooser));
}

} // namespace outside
