// The seam of the mannequin chooser.
#include "outside/figurepick.h"

#include <utility>

namespace outside {

namespace {

MannequinChooser& installed()
{
    static MannequinChooser chooser;
    return chooser;
}

} // namespace

void Donemannequin()
{
    if (installed())
        installed()();
}

MannequinChooser setMannequinChooser(MannequinChooser chooser)
{
    return std::exchange(installed(), std::move(chooser));
}

} // namespace outside
