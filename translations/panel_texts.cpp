// Texts of the examples panel in the five interface languages (French
// with its no-break spaces before colons and inside quotation marks).
#include "translations/panel_texts.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QWidget>

namespace translations {

namespace {

const ExamplesPanelTexts ExamplesTexts[5] = {
    {"Les exemples de Couturaline 2024",
     "Pour installer les exemples\u00a0:\n"
     "1. Téléchargez l'archive des exemples (liens ci-dessus).\n"
     "2. Lancez le programme d'installation des exemples.\n"
     "3. Fermez Couturaline 2024, puis relancez-le.",
     "Les projets d'exemple sont rangés avec vos propres projets\u00a0: ouvrez-les depuis le panneau des projets, "
     "comme un projet que vous avez créé. Vous pouvez les modifier et les enregistrer sous un autre nom pour "
     "en faire le point de départ de vos modèles.\n\n"
     "Les exemples d'effets 3D montrent, sur des dessins 2D, les volumes, les ombres et les reliefs que l'on "
     "peut obtenir.\n\n"
     "Quand vous n'en avez plus besoin, la commande «\u00a0Nettoyer / supprimer\u00a0» retire les exemples sans toucher "
     "à vos propres fichiers."},
    {"The examples of Couturaline 2024",
     "To install the examples:\n"
     "1. Download the archive of the examples (links above).\n"
     "2. Run the example installer.\n"
     "3. Close Couturaline 2024, then start it again.",
     "The example projects are stored with your own projects: open them from the project panel, like a project "
     "you created. You can change them and save them under another name to start your own designs from them.\n\n"
     "The 3D-effect examples show, on 2D drawings, the volumes, shadows and reliefs that can be obtained.\n\n"
     "When you no longer need them, the cleaning command removes the examples and leaves your own files "
     "untouched."},
    {"Gli esempi di Couturaline 2024",
     "Per installare gli esempi:\n"
     "1. Scaricate l'archivio degli esempi (link qui sopra).\n"
     "2. Avviate il programma di installazione degli esempi.\n"
     "3. Chiudete Couturaline 2024, poi riavviatelo.",
     "I progetti di esempio sono salvati insieme ai vostri progetti: apriteli dal pannello dei progetti, come un "
     "progetto che avete creato. Potete modificarli e salvarli con un altro nome per partire da essi nei vostri "
     "modelli.\n\n"
     "Gli esempi di effetti 3D mostrano, su disegni 2D, i volumi, le ombre e i rilievi che si possono ottenere.\n\n"
     "Quando non vi servono più, il comando di pulizia elimina gli esempi senza toccare i vostri file."},
    {"Die Beispiele von Couturaline 2024",
     "So installieren Sie die Beispiele:\n"
     "1. Laden Sie das Archiv der Beispiele herunter (Links oben).\n"
     "2. Starten Sie das Installationsprogramm der Beispiele.\n"
     "3. Schließen Sie Couturaline 2024 und starten Sie es neu.",
     "Die Beispielprojekte liegen bei Ihren eigenen Projekten: Öffnen Sie sie im Projektfenster wie ein Projekt, "
     "das Sie selbst erstellt haben. Sie können sie ändern und unter einem anderen Namen speichern, um Ihre "
     "eigenen Modelle darauf aufzubauen.\n\n"
     "Die Beispiele für 3D-Effekte zeigen auf 2D-Zeichnungen, welche Volumen, Schatten und Reliefs möglich "
     "sind.\n\n"
     "Wenn Sie sie nicht mehr brauchen, entfernt der Befehl zum Aufräumen die Beispiele, ohne Ihre eigenen "
     "Dateien anzutasten."},
    {"Los ejemplos de Couturaline 2024",
     "Para instalar los ejemplos:\n"
     "1. Descargue el archivo de los ejemplos (enlaces de arriba).\n"
     "2. Ejecute el programa de instalación de los ejemplos.\n"
     "3. Cierre Couturaline 2024 y vuelva a iniciarlo.",
     "Los proyectos de ejemplo se guardan con sus propios proyectos: ábralos desde el panel de proyectos, como un "
     "proyecto que usted haya creado. Puede modificarlos y guardarlos con otro nombre para empezar sus propios "
     "modelos a partir de ellos.\n\n"
     "Los ejemplos de efectos 3D muestran, sobre dibujos 2D, los volúmenes, las sombras y los relieves que se "
     "pueden obtener.\n\n"
     "Cuando ya no los necesite, la orden de limpieza elimina los ejemplos sin tocar sus propios archivos."},
};

} // namespace

const ExamplesPanelTexts& ExamplesPanel(int languageId)
{
    return ExamplesTexts[languageId >= 0 && languageId < 5 ? languageId : 0];
}

void ApplyExamplesPanelTexts(QWidget* panel, int languageId)
{
    if (!panel)
        return;
    const ExamplesPanelTexts& texts = ExamplesPanel(languageId);
    if (auto* title = panel->findChild<QLabel*>(QString::fromLatin1(ExamplesTitleName)))
        title->setText(QString::fromUtf8(texts.title));
    if (auto* steps = panel->findChild<QLabel*>(QString::fromLatin1(ExamplesStepsName)))
        steps->setText(QString::fromUtf8(texts.steps));
    if (auto* note = panel->findChild<QPlainTextEdit*>(QString::fromLatin1(ExamplesNoteName)))
        note->setPlainText(QString::fromUtf8(texts.note));
}

} // namespace translations
