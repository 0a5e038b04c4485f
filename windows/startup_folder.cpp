/*
 * Moves the current folder one level down, into its Images folder.
 */
#include "windows/startup_folder.h"

#include "platform/paths.h"

void EnterImagesFolder()
{
    platform::setCurrentFolder(platform::findCaseInsensitive(platform::currentFolder() + QStringLiteral("/Images")));
}
