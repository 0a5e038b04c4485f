/*
 * beep() calls the installed sounder if there is one, else the system beep; setBeepSounder swaps
 * the sounder.
 */
#include "platform/beep.h"

#include <QApplication>

namespace platform {
namespace {

BeepSounder& sounder()
{
    static BeepSounder current;
    return current;
}

} // namespace

void beep()
{
    if (sounder())
        sounder()();
    else
        QApplication::beep();
}

BeepSounder setBeepSounder(BeepSounder next)
{
    // An empty sounder passed here brings back the system beep.
    BeepSounder previous = std::move(sounder());
    sounder() = std::move(next);
    return previous;
}

} // namespace platform
