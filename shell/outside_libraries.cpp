// The calls to the outside tool libraries that the shell makes: the tool
// configuration, which edits the launch table.
#include "outside/choosers.h"
#include "platform/paths.h"
#include "shell/shell_state.h"
#include "shell/TForm1.h"

#include <QFileInfo>

void TForm1::Configuration1Click()
{
    // Without a launch table in the current folder, the data root's is
    // edited.
    if (!QFileInfo(platform::findCaseInsensitive(platform::currentFolder() + QStringLiteral("/prog.inf"))).isFile()) {
        SetSlot(Shell.DataRootPath, platform::dataRootPath());
        platform::setCurrentFolder(SlotText(Shell.DataRootPath));
    }
    configure_outils();
    ReadProgInf();
}
