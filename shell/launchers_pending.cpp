// Services that the launchers and the help commands call and whose full work
// belongs to other parts of the program (tool configuration, layered-file
// import, help window, About box). Each records its call in
// PendingServiceCalls; when the real service lands in its own file, its
// definition moves out of here.
#include "shell/TForm1.h"

namespace {

void note(TForm1* form, const char* name)
{
    form->PendingServiceCalls << QString::fromLatin1(name);
}

} // namespace

void TForm1::Configuration1Click() { note(this, "Configuration1Click"); }
void TForm1::I2Click() { note(this, "I2Click"); }
void TForm1::ShowHelpWindow() { note(this, "ShowHelpWindow"); }
void TForm1::ShowAboutBox() { note(this, "ShowAboutBox"); }
