// The switches between the revolution pane and the scenario pane.
#include "shell/TForm1.h"

#include "effects/volume_texts.h"
#include "platform/tspeedbutton.h"

#include <QRadioButton>

using namespace volume_text;

void TForm1::sSpeedButton128_creationClick()
{
    sPanel90->hide();
    sRadioButton17->setChecked(true);
    sRadioButton17Click();
    sPanel91->move(916, 72);
    sPanel91->show();
}

void TForm1::sRadioButton17Click()
{
    sRadioButton23->setChecked(true);
    sPanel90->move(890, 72);
    sPanel90->show();
    if (!sSpeedButton128_revolution->isEnabled() && sPanel91->isVisible()) {
        inform("Pour pouvoir créer un 1/3 de révolution\nil faut avoir effectué au moins 1 Effet 3D\nsur une zone ou "
               "un groupe de zones!",
               "To be able to create a 1/3 revolution\nyou must have carried out at least 1 3D effect\non a zone or "
               "group of zones!",
               "Information de COUTURALINE", "Information de COUTURALINE");
        sSpeedButton120Click();
    }
    sPanel91->move(24, 72);
    sPanel91->hide();
    sSpeedButton136->setEnabled(false);
    sPanel92->hide();
}

void TForm1::sRadioButton24Click()
{
    sPanel91->show();
    sPanel90->hide();
    sRadioButton18->setChecked(true);
}
