// Services of other parts of the program that the volume commands call,
// with the least behaviour those commands need, until their own parts are
// built. Each records its call.
#include "shell/TForm1.h"

#include "effects/effect_state.h"
#include "effects/volume_record.h"
#include "shell/Qz6.h"

#include <QFrame>

#include <vector>

namespace {

void note(TForm1* form, const char* name)
{
    form->RecordStandInCall(QString::fromLatin1(name));
}

} // namespace

// The pictures of the scenario folder, counted.
void TForm1::ListGifFolder()
{
    note(this, "ListGifFolder");
    GifFolderImageCount = 0;
}
