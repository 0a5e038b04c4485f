// Flipreel's texts in its five languages. The captions and hints follow the
// language Flipreel was started in and its language menu; the messages are its boxes and the texts its code sets.
#include "translations/flipreel_texts.h"

#include <QtGlobal>

#include <array>

namespace translations {

namespace {

// These short names let each table row state its property in one word. A row is key, property and
// text, so the same key may appear once as a Caption and once as a Hint, as btnFrameProps does,
// and a lookup needs both parts.
constexpr TextProperty Caption = TextProperty::Caption;
// Hint rows are the tooltip texts of the widget named by the key, while Caption rows are the
// visible labels of the same widgets.
constexpr TextProperty Hint = TextProperty::Hint;
// Message rows use dotted "flipreel." keys and are the texts the code asks for by key, such as the
// box texts, thumbnail captions and dialog labels.
constexpr TextProperty Message = TextProperty::Message;

// The French table. Its comments on %n placeholders and on appended text apply to the same keys in
// every table below. A placeholder such as %1 is filled by the caller, so a translation may move
// it within the sentence but must keep it. The load_error and save_error texts end in ": " because
// the file name and reason come after them.
const TextEntry FlipreelFrenchEntries[] = {
    {"Langue1", Caption, "Langue"},
    {"Franais1", Caption, "Français"},
    {"Anglais1", Caption, "Anglais"},
    {"Italien1", Caption, "Italien"},
    {"btnLoadGIF", Caption, "Rappel Gif"},
    {"grpNewFrames", Caption, "Paramètres du Gif"},
    {"btnFrameProps", Caption, "Autres paramètres"},
    {"btnFrameProps", Hint, "Autres paramètres du Gif"},
    {"Label4", Caption, "Ratio ->"},
    {"lblWidth", Caption, "Largeur"},
    {"lblHeight", Caption, "Hauteur"},
    {"Label1", Caption, "Délai :"},
    {"Label2", Caption, "(1/100 s)"},
    {"updFrameDelay", Hint, "Temps exécution du Gif"},
    {"Label9", Caption, "Image en cours"},
    {"Label7", Caption, "Image"},
    {"chkStretchToFrameSize", Caption, "Adapter les dimensions"},
    {"chkOptimizeGIF", Caption, "Obtimiser le gif"},
    {"chkOptimizeGIF", Hint, "Réduire la taille du Gif enregistré en supprimant les données d'image en double"},
    {"Label3", Caption, "Type de progression"},
    {"RadioGroup1", Caption, "Sélection"},
    // The progression is chosen while the preview plays: the group and its
    // buttons say so.
    {"RadioGroup1", Hint, "Choix possible pendant la visualisation (TEST / ARRET)"},
    {"RadioButton1", Caption, "Simple évolution"},
    {"RadioButton2", Caption, "Double évolution"},
    {"RadioButton3", Caption, "Evolution aléatoire"},
    {"Label5", Caption, "Etat :"},
    {"btnAnimate", Caption, "TEST / ARRET"},
    {"btnAnimate", Hint, "Visonnerle Gif ou arrêter sa visualisation"},
    {"Label13", Caption, "CREATION DU GIF"},
    {"btnSaveGIF", Caption, "Enregister le Gif"},
    {"btnSaveGIF", Hint, "Sauvegarder le Gif dans un dossier"},
    {"Label11", Caption, "Estimation : "},
    {"Label10", Caption, "Patientez :"},
    {"SpeedButton111", Caption, "Sortie"},
    {"SpeedButton111", Hint, "Sortie de COUTURALINE"},

    // %1 the scenario folder.
    {"flipreel.folder_error", Message, "Erreur d'entrée-sortie : le dossier %1 ne peut pas être ouvert."},
    // The pictures follow, one a line.
    {"flipreel.unreadable", Message, "Ces images ne peuvent pas être lues et sont laissées hors de l'animation :"},
    // %1 the pictures of the scenario folder.
    {"flipreel.picture_count", Message, "%1 / 60 images maxi"},
    {"flipreel.too_many_pictures", Message, "Nombre > 60 images max"},
    // %1 the minutes, with two decimals.
    {"flipreel.estimate", Message, "%1 ~ minutes"},
    {"flipreel.no_images", Message, "Aucune image trouvée pour la construction du Gif !"},
    {"flipreel.memory", Message,
     "Nombre de grands dessins en couleur > 25, risque de saturation de la mémoire. Ratio réduit à 1/2."},
    {"flipreel.double_refused", Message,
     "Le mode bidirectionnel n'est accessible que pour les évolutions (14 images max)."},
    {"flipreel.no_frame_selected", Message, "Vous n'avez sélectionné aucune image."},
    // The caption of a frame's thumbnail: %1 its number, %2 x %3 its size.
    {"flipreel.frame", Message, "Image %1"},
    {"flipreel.frame_size", Message, "Image %1 (%2 x %3)"},
    // The file name and the reason follow.
    {"flipreel.load_error", Message, "Une erreur s'est produite lors du chargement du fichier : "},
    {"flipreel.no_frame_to_save", Message, "Il n'y a aucune image à enregistrer."},
    // %1 the name chosen.
    {"flipreel.not_gif_name", Message,
     "Flipreel enregistre uniquement des fichiers GIF : « %1 » n'est pas un nom de fichier GIF.\n"
     "Choisissez un nom qui se termine par .gif."},
    {"flipreel.replace", Message, "Le fichier « %1 » existe déjà.\nVoulez-vous le remplacer ?"},
    // The file name and the reason follow.
    {"flipreel.save_error", Message, "Une erreur s'est produite lors de l'enregistrement du fichier : "},
    {"flipreel.read_back", Message, "Le fichier relu ne correspond pas à ce qui a été écrit."},
    {"flipreel.gif.not_gif", Message, "Ce n'est pas un fichier GIF."},
    {"flipreel.gif.cut_short", Message, "Le fichier GIF s'arrête avant sa fin."},
    {"flipreel.gif.corrupt", Message, "Les données d'une image du fichier GIF sont corrompues."},
    {"flipreel.gif.too_large", Message, "Une image du fichier GIF est trop grande."},
    {"flipreel.gif.over_budget", Message, "Le fichier GIF demande trop de travail ou de mémoire pour sa taille."},
    {"flipreel.gif.empty_picture", Message, "Une image est vide."},
    {"flipreel.gif.no_image", Message, "Le fichier GIF ne contient aucune image."},
    {"flipreel.gif.stopped", Message, "Le travail a été interrompu."},
    {"flipreel.gif.read_failed", Message, "Le fichier n'a pas pu être lu."},
    {"flipreel.gif.write_failed", Message, "Le fichier n'a pas pu être écrit."},
    {"flipreel.saved", Message, "Le fichier GIF a été créé avec succès."},
    // The frame parameters dialog: its title, the disposal methods in the
    // order of their codes (one a line), the fields and the buttons.
    {"flipreel.frame_params", Message, "Paramètres de l'image"},
    {"flipreel.disposal", Message, "Méthode de suppression :"},
    {"flipreel.disposal_methods", Message, "Aucune\nConserver\nRestaurer le fond\nRestaurer la précédente"},
    {"flipreel.left", Message, "Gauche :"},
    {"flipreel.top", Message, "Haut :"},
    {"flipreel.interlaced", Message, "Entrelacé"},
    {"flipreel.ok", Message, "OK"},
    {"flipreel.cancel", Message, "Annuler"},
    // The titles of the boxes, by their kind.
    {"flipreel.title.error", Message, "Erreur"},
    {"flipreel.title.information", Message, "Information"},
    {"flipreel.title.warning", Message, "Avertissement"},
    {"flipreel.title.confirmation", Message, "Confirmation"},
};

// The English table. FlipreelTexts returns it for Language::English. It is second in indexOf's
// array, and its code in LanguageCodes is "en". Quotation marks inside these texts are escaped as
// \" so the string literal stays whole.
const TextEntry FlipreelEnglishEntries[] = {
    {"Langue1", Caption, "Language"},
    {"Franais1", Caption, "French"},
    {"Anglais1", Caption, "English"},
    {"Italien1", Caption, "Italian"},
    {"btnLoadGIF", Caption, "Gif reminder"},
    {"grpNewFrames", Caption, "Gif Settings"},
    {"btnFrameProps", Caption, "Other parameters"},
    {"btnFrameProps", Hint, "Other Gif parameters"},
    {"Label4", Caption, "Ratio ->"},
    {"lblWidth", Caption, "Width"},
    {"lblHeight", Caption, "Height"},
    {"Label1", Caption, "Delay:"},
    {"Label2", Caption, "(1/100 sec)"},
    {"updFrameDelay", Hint, "Gif execution time"},
    {"Label9", Caption, "Current image"},
    {"Label7", Caption, "Image"},
    {"chkStretchToFrameSize", Caption, "Fit to dimensions"},
    {"chkOptimizeGIF", Caption, "Optimize gif"},
    {"chkOptimizeGIF", Hint, "Reduce the size of the saved GIF by remove duplicate frame data"},
    {"Label3", Caption, "Progress Type"},
    {"RadioGroup1", Caption, "Selection"},
    {"RadioGroup1", Hint, "Can be chosen while the Gif plays (TEST / STOP)"},
    {"RadioButton1", Caption, "Simple evolution"},
    {"RadioButton2", Caption, "Double evolution"},
    {"RadioButton3", Caption, "Random evolution"},
    {"Label5", Caption, "State:"},
    {"btnAnimate", Caption, "TEST / STOP"},
    {"btnAnimate", Hint, "View the Gif or stop viewing it"},
    {"Label13", Caption, "CREATION? OF THE GIF"},
    {"btnSaveGIF", Caption, "Save Gif"},
    {"btnSaveGIF", Hint, "Save the Gif in a folder"},
    {"Label11", Caption, "Estimated : "},
    {"Label10", Caption, "Wait:"},
    {"SpeedButton111", Caption, "Exit"},
    {"SpeedButton111", Hint, "Exit COUTURALINE"},

    {"flipreel.folder_error", Message, "I/O error: the folder %1 cannot be opened."},
    {"flipreel.unreadable", Message, "These pictures cannot be read and are left out of the animation:"},
    {"flipreel.picture_count", Message, "%1 / 60 Pictures Maxi"},
    {"flipreel.too_many_pictures", Message, "Number > 60 images Max"},
    {"flipreel.estimate", Message, "%1 ~ minutes"},
    {"flipreel.no_images", Message, "No images found for the construction of the Gif!"},
    {"flipreel.memory", Message,
     "Number of large color drawings > 25, risk of memory saturation. Ratio reduced to 1/2."},
    {"flipreel.double_refused", Message, "Bidirectional mode is only accessible for evolutions (14 images Max)."},
    {"flipreel.no_frame_selected", Message, "You have not selected a frame."},
    {"flipreel.frame", Message, "Frame %1"},
    {"flipreel.frame_size", Message, "Frame %1 (%2 x %3)"},
    {"flipreel.load_error", Message, "An error was encountered while loading the file: "},
    {"flipreel.no_frame_to_save", Message, "There is no frame to save."},
    {"flipreel.not_gif_name", Message,
     "Flipreel saves GIF files only: \"%1\" is not a GIF file name.\nChoose a name ending in .gif."},
    {"flipreel.replace", Message, "The file \"%1\" already exists.\nDo you want to replace it?"},
    {"flipreel.save_error", Message, "An error was encountered while saving the file: "},
    {"flipreel.read_back", Message, "The file does not read back as it was written."},
    {"flipreel.gif.not_gif", Message, "This is not a GIF file."},
    {"flipreel.gif.cut_short", Message, "The GIF file is cut short."},
    {"flipreel.gif.corrupt", Message, "The data of an image of the GIF file is corrupt."},
    {"flipreel.gif.too_large", Message, "An image of the GIF file is too large."},
    {"flipreel.gif.over_budget", Message, "The GIF file asks for too much work or memory for its size."},
    {"flipreel.gif.empty_picture", Message, "A picture is empty."},
    {"flipreel.gif.no_image", Message, "The GIF file holds no image."},
    {"flipreel.gif.stopped", Message, "The work was stopped."},
    {"flipreel.gif.read_failed", Message, "The file could not be read."},
    {"flipreel.gif.write_failed", Message, "The file could not be written."},
    {"flipreel.saved", Message, "The GIF file was created successfully."},
    {"flipreel.frame_params", Message, "Parameters Preview"},
    {"flipreel.disposal", Message, "Disposal:"},
    {"flipreel.disposal_methods", Message, "None\nLeave\nRestore background\nRestore previous"},
    {"flipreel.left", Message, "Left:"},
    {"flipreel.top", Message, "Top:"},
    {"flipreel.interlaced", Message, "Interlaced"},
    {"flipreel.ok", Message, "OK"},
    {"flipreel.cancel", Message, "Cancel"},
    {"flipreel.title.error", Message, "Error"},
    {"flipreel.title.information", Message, "Information"},
    {"flipreel.title.warning", Message, "Warning"},
    {"flipreel.title.confirmation", Message, "Confirmation"},
};

// The Italian table. It is third in indexOf's array, and its code is "it". The disposal_methods
// text still holds four newline-separated lines in the order of the codes, like the French one.
const TextEntry FlipreelItalianEntries[] = {
    {"Langue1", Caption, "Lingua"},
    {"Franais1", Caption, "Francese"},
    {"Anglais1", Caption, "Inglese"},
    {"Italien1", Caption, "Italiano"},
    {"btnLoadGIF", Caption, "Promemoria GIF"},
    {"grpNewFrames", Caption, "Impostazioni GIF"},
    {"btnFrameProps", Caption, "Altri parametri"},
    {"btnFrameProps", Hint, "Altri parametri Gif"},
    {"Label4", Caption, "Scala ->"},
    {"lblWidth", Caption, "Larghezza"},
    {"lblHeight", Caption, "Altezza"},
    {"Label1", Caption, "Pausa:"},
    {"Label2", Caption, "(1/100 s)"},
    {"updFrameDelay", Hint, "Tempo di esecuzione GIF"},
    {"Label9", Caption, "Immagine corrente"},
    {"Label7", Caption, "Immagine"},
    {"chkStretchToFrameSize", Caption, "Adatta alle dimensioni"},
    {"chkOptimizeGIF", Caption, "Ottimizza gif"},
    {"chkOptimizeGIF", Hint, "Ridurre la dimensione della Gif salvata eliminando i dati dei fotogrammi duplicati"},
    {"Label3", Caption, "Tipo di avanzamento"},
    {"RadioGroup1", Caption, "Selezione"},
    {"RadioGroup1", Hint, "Si può scegliere durante la visualizzazione (PROVA / STOP)"},
    {"RadioButton1", Caption, "Evoluzione semplice"},
    {"RadioButton2", Caption, "Doppia evoluzione"},
    {"RadioButton3", Caption, "Evoluzione casuale"},
    {"Label5", Caption, "Stato:"},
    {"btnAnimate", Caption, "PROVA / STOP"},
    {"btnAnimate", Hint, "Visualizza la Gif o smetti di visualizzarla"},
    {"Label13", Caption, "CREAZIONE DI GIF"},
    {"btnSaveGIF", Caption, "Salva Gif"},
    {"btnSaveGIF", Hint, "Salva la Gif in una cartella"},
    {"Label11", Caption, "Stima: "},
    {"Label10", Caption, "Attendere:"},
    {"SpeedButton111", Caption, "Uscita"},
    {"SpeedButton111", Hint, "Uscita da COUTURALINE"},

    {"flipreel.folder_error", Message, "Errore di I/O: impossibile aprire la cartella %1."},
    {"flipreel.unreadable", Message, "Queste immagini non possono essere lette e sono escluse dall'animazione:"},
    {"flipreel.picture_count", Message, "%1 / 60 immagini max"},
    {"flipreel.too_many_pictures", Message, "Numero > 60 immagini max"},
    {"flipreel.estimate", Message, "%1 ~ minuti"},
    {"flipreel.no_images", Message, "Nessuna immagine trovata per la costruzione della Gif!"},
    {"flipreel.memory", Message,
     "Numero di disegni grandi a colori > 25, rischio di saturazione della memoria. Rapporto ridotto a 1/2."},
    {"flipreel.double_refused", Message,
     "La modalità bidirezionale è disponibile solo per le evoluzioni (14 immagini max)."},
    {"flipreel.no_frame_selected", Message, "Non avete selezionato nessun fotogramma."},
    {"flipreel.frame", Message, "Fotogramma %1"},
    {"flipreel.frame_size", Message, "Fotogramma %1 (%2 x %3)"},
    {"flipreel.load_error", Message, "Si è verificato un errore durante il caricamento del file: "},
    {"flipreel.no_frame_to_save", Message, "Non c'è nessuna immagine da salvare."},
    {"flipreel.not_gif_name", Message,
     "Flipreel salva solo file GIF: \"%1\" non è un nome di file GIF.\nScegliete un nome che termina con .gif."},
    {"flipreel.replace", Message, "Il file \"%1\" esiste già.\nVolete sostituirlo?"},
    {"flipreel.save_error", Message, "Si è verificato un errore durante il salvataggio del file: "},
    {"flipreel.read_back", Message, "Il file riletto non corrisponde a quanto è stato scritto."},
    {"flipreel.gif.not_gif", Message, "Non è un file GIF."},
    {"flipreel.gif.cut_short", Message, "Il file GIF si interrompe prima della fine."},
    {"flipreel.gif.corrupt", Message, "I dati di un'immagine del file GIF sono danneggiati."},
    {"flipreel.gif.too_large", Message, "Un'immagine del file GIF è troppo grande."},
    {"flipreel.gif.over_budget", Message, "Il file GIF richiede troppo lavoro o troppa memoria per le sue dimensioni."},
    {"flipreel.gif.empty_picture", Message, "Un'immagine è vuota."},
    {"flipreel.gif.no_image", Message, "Il file GIF non contiene alcuna immagine."},
    {"flipreel.gif.stopped", Message, "Il lavoro è stato interrotto."},
    {"flipreel.gif.read_failed", Message, "Non è stato possibile leggere il file."},
    {"flipreel.gif.write_failed", Message, "Non è stato possibile scrivere il file."},
    {"flipreel.saved", Message, "Il file GIF è stato creato con successo."},
    {"flipreel.frame_params", Message, "Parametri del fotogramma"},
    {"flipreel.disposal", Message, "Metodo di eliminazione:"},
    {"flipreel.disposal_methods", Message, "Nessuno\nLascia\nRipristina lo sfondo\nRipristina il precedente"},
    {"flipreel.left", Message, "Sinistra:"},
    {"flipreel.top", Message, "Alto:"},
    {"flipreel.interlaced", Message, "Interlacciato"},
    {"flipreel.ok", Message, "OK"},
    {"flipreel.cancel", Message, "Annulla"},
    {"flipreel.title.error", Message, "Errore"},
    {"flipreel.title.information", Message, "Informazione"},
    {"flipreel.title.warning", Message, "Avviso"},
    {"flipreel.title.confirmation", Message, "Conferma"},
};

// The German table. It is fourth in indexOf's array, and its code is "de". Its quotes „“ are plain
// UTF-8 characters inside the literal, so they need no escape, unlike the straight quotes in the
// English and Italian texts.
const TextEntry FlipreelGermanEntries[] = {
    {"Langue1", Caption, "Sprache"},
    {"Franais1", Caption, "Französisch"},
    {"Anglais1", Caption, "Englisch"},
    {"Italien1", Caption, "Italienisch"},
    {"btnLoadGIF", Caption, "Gif laden"},
    {"grpNewFrames", Caption, "Gif-Einstellungen"},
    {"btnFrameProps", Caption, "Weitere Parameter"},
    {"btnFrameProps", Hint, "Weitere Gif-Parameter"},
    {"Label4", Caption, "Faktor ->"},
    {"lblWidth", Caption, "Breite"},
    {"lblHeight", Caption, "Höhe"},
    {"Label1", Caption, "Dauer:"},
    {"Label2", Caption, "(1/100 s)"},
    {"updFrameDelay", Hint, "Ablaufzeit des Gif"},
    {"Label9", Caption, "Aktuelles Bild"},
    {"Label7", Caption, "Bild"},
    {"chkStretchToFrameSize", Caption, "An Abmessungen anpassen"},
    {"chkOptimizeGIF", Caption, "Gif optimieren"},
    {"chkOptimizeGIF", Hint, "Das gespeicherte Gif verkleinern, indem doppelte Bilddaten entfernt werden"},
    {"Label3", Caption, "Ablaufart"},
    {"RadioGroup1", Caption, "Auswahl"},
    {"RadioGroup1", Hint, "Wählbar während der Vorschau (TEST / STOPP)"},
    {"RadioButton1", Caption, "Einfache Entwicklung"},
    {"RadioButton2", Caption, "Doppelte Entwicklung"},
    {"RadioButton3", Caption, "Zufällige Entwicklung"},
    {"Label5", Caption, "Status:"},
    {"btnAnimate", Caption, "TEST / STOPP"},
    {"btnAnimate", Hint, "Das Gif abspielen oder die Vorschau anhalten"},
    {"Label13", Caption, "GIF-ERSTELLUNG"},
    {"btnSaveGIF", Caption, "Gif speichern"},
    {"btnSaveGIF", Hint, "Das Gif in einem Ordner speichern"},
    {"Label11", Caption, "Schätzung: "},
    {"Label10", Caption, "Bitte warten:"},
    {"SpeedButton111", Caption, "Beenden"},
    {"SpeedButton111", Hint, "COUTURALINE beenden"},

    {"flipreel.folder_error", Message, "E/A-Fehler: Der Ordner %1 kann nicht geöffnet werden."},
    {"flipreel.unreadable", Message,
     "Diese Bilder können nicht gelesen werden und bleiben außerhalb der Animation:"},
    {"flipreel.picture_count", Message, "%1 / 60 Bilder max."},
    {"flipreel.too_many_pictures", Message, "Anzahl > 60 Bilder max."},
    {"flipreel.estimate", Message, "%1 ~ Minuten"},
    {"flipreel.no_images", Message, "Keine Bilder für die Erstellung des Gif gefunden!"},
    {"flipreel.memory", Message,
     "Anzahl großer Farbzeichnungen > 25, der Speicher droht voll zu laufen. Faktor auf 1/2 gesenkt."},
    {"flipreel.double_refused", Message,
     "Der Hin-und-zurück-Ablauf ist nur für Entwicklungen möglich (max. 14 Bilder)."},
    {"flipreel.no_frame_selected", Message, "Sie haben kein Bild ausgewählt."},
    {"flipreel.frame", Message, "Bild %1"},
    {"flipreel.frame_size", Message, "Bild %1 (%2 x %3)"},
    {"flipreel.load_error", Message, "Beim Laden der Datei ist ein Fehler aufgetreten: "},
    {"flipreel.no_frame_to_save", Message, "Es gibt kein Bild zum Speichern."},
    {"flipreel.not_gif_name", Message,
     "Flipreel speichert nur GIF-Dateien: „%1“ ist kein GIF-Dateiname.\n"
     "Wählen Sie einen Namen, der auf .gif endet."},
    {"flipreel.replace", Message, "Die Datei „%1“ existiert bereits.\nMöchten Sie sie ersetzen?"},
    {"flipreel.save_error", Message, "Beim Speichern der Datei ist ein Fehler aufgetreten: "},
    {"flipreel.read_back", Message, "Die wieder gelesene Datei entspricht nicht dem, was geschrieben wurde."},
    {"flipreel.gif.not_gif", Message, "Dies ist keine GIF-Datei."},
    {"flipreel.gif.cut_short", Message, "Die GIF-Datei bricht vor ihrem Ende ab."},
    {"flipreel.gif.corrupt", Message, "Die Daten eines Bildes der GIF-Datei sind fehlerhaft."},
    {"flipreel.gif.too_large", Message, "Ein Bild der GIF-Datei ist zu groß."},
    {"flipreel.gif.over_budget", Message, "Die GIF-Datei verlangt für ihre Größe zu viel Arbeit oder Speicher."},
    {"flipreel.gif.empty_picture", Message, "Ein Bild ist leer."},
    {"flipreel.gif.no_image", Message, "Die GIF-Datei enthält kein Bild."},
    {"flipreel.gif.stopped", Message, "Die Arbeit wurde abgebrochen."},
    {"flipreel.gif.read_failed", Message, "Die Datei konnte nicht gelesen werden."},
    {"flipreel.gif.write_failed", Message, "Die Datei konnte nicht geschrieben werden."},
    {"flipreel.saved", Message, "Die GIF-Datei wurde erfolgreich erstellt."},
    {"flipreel.frame_params", Message, "Bildparameter"},
    {"flipreel.disposal", Message, "Entfernungsmethode:"},
    {"flipreel.disposal_methods", Message,
     "Keine\nBeibehalten\nHintergrund wiederherstellen\nVorheriges wiederherstellen"},
    {"flipreel.left", Message, "Links:"},
    {"flipreel.top", Message, "Oben:"},
    {"flipreel.interlaced", Message, "Zeilensprung"},
    {"flipreel.ok", Message, "OK"},
    {"flipreel.cancel", Message, "Abbrechen"},
    {"flipreel.title.error", Message, "Fehler"},
    {"flipreel.title.information", Message, "Hinweis"},
    {"flipreel.title.warning", Message, "Warnung"},
    {"flipreel.title.confirmation", Message, "Bestätigung"},
};

// The Spanish table. It is fifth and last in indexOf's array, and its code is "es". It uses «»
// around the file name, as the French texts do, so these quotes need no escape either.
const TextEntry FlipreelSpanishEntries[] = {
    {"Langue1", Caption, "Idioma"},
    {"Franais1", Caption, "Francés"},
    {"Anglais1", Caption, "Inglés"},
    {"Italien1", Caption, "Italiano"},
    {"btnLoadGIF", Caption, "Recuperar Gif"},
    {"grpNewFrames", Caption, "Parámetros del Gif"},
    {"btnFrameProps", Caption, "Otros parámetros"},
    {"btnFrameProps", Hint, "Otros parámetros del Gif"},
    {"Label4", Caption, "Escala ->"},
    {"lblWidth", Caption, "Anchura"},
    {"lblHeight", Caption, "Altura"},
    {"Label1", Caption, "Pausa:"},
    {"Label2", Caption, "(1/100 s)"},
    {"updFrameDelay", Hint, "Tiempo de ejecución del Gif"},
    {"Label9", Caption, "Imagen actual"},
    {"Label7", Caption, "Imagen"},
    {"chkStretchToFrameSize", Caption, "Ajustar a las dimensiones"},
    {"chkOptimizeGIF", Caption, "Optimizar el gif"},
    {"chkOptimizeGIF", Hint, "Reducir el tamaño del Gif guardado eliminando los datos de imagen duplicados"},
    {"Label3", Caption, "Tipo de progresión"},
    {"RadioGroup1", Caption, "Selección"},
    {"RadioGroup1", Hint, "Se puede elegir durante la visualización (PRUEBA / PARAR)"},
    {"RadioButton1", Caption, "Evolución simple"},
    {"RadioButton2", Caption, "Evolución doble"},
    {"RadioButton3", Caption, "Evolución aleatoria"},
    {"Label5", Caption, "Estado:"},
    {"btnAnimate", Caption, "PRUEBA / PARAR"},
    {"btnAnimate", Hint, "Ver el Gif o detener su visualización"},
    {"Label13", Caption, "CREACIÓN DEL GIF"},
    {"btnSaveGIF", Caption, "Guardar el Gif"},
    {"btnSaveGIF", Hint, "Guardar el Gif en una carpeta"},
    {"Label11", Caption, "Estimación: "},
    {"Label10", Caption, "Espere:"},
    {"SpeedButton111", Caption, "Salir"},
    {"SpeedButton111", Hint, "Salida de COUTURALINE"},

    {"flipreel.folder_error", Message, "Error de E/S: no se puede abrir la carpeta %1."},
    {"flipreel.unreadable", Message, "Estas imágenes no se pueden leer y quedan fuera de la animación:"},
    {"flipreel.picture_count", Message, "%1 / 60 imágenes máx."},
    {"flipreel.too_many_pictures", Message, "Número > 60 imágenes máx."},
    {"flipreel.estimate", Message, "%1 ~ minutos"},
    {"flipreel.no_images", Message, "¡No se ha encontrado ninguna imagen para crear el Gif!"},
    {"flipreel.memory", Message,
     "Número de dibujos grandes en color > 25, riesgo de saturación de la memoria. Escala reducida a 1/2."},
    {"flipreel.double_refused", Message,
     "El modo de ida y vuelta solo está disponible para las evoluciones (14 imágenes máx.)."},
    {"flipreel.no_frame_selected", Message, "No ha seleccionado ningún fotograma."},
    {"flipreel.frame", Message, "Fotograma %1"},
    {"flipreel.frame_size", Message, "Fotograma %1 (%2 x %3)"},
    {"flipreel.load_error", Message, "Se ha producido un error al cargar el archivo: "},
    {"flipreel.no_frame_to_save", Message, "No hay ningún fotograma que guardar."},
    {"flipreel.not_gif_name", Message,
     "Flipreel solo guarda archivos GIF: «%1» no es un nombre de archivo GIF.\n"
     "Elija un nombre que termine en .gif."},
    {"flipreel.replace", Message, "El archivo «%1» ya existe.\n¿Desea reemplazarlo?"},
    {"flipreel.save_error", Message, "Se ha producido un error al guardar el archivo: "},
    {"flipreel.read_back", Message, "El archivo releído no corresponde a lo que se ha escrito."},
    {"flipreel.gif.not_gif", Message, "No es un archivo GIF."},
    {"flipreel.gif.cut_short", Message, "El archivo GIF se corta antes de su final."},
    {"flipreel.gif.corrupt", Message, "Los datos de una imagen del archivo GIF están dañados."},
    {"flipreel.gif.too_large", Message, "Una imagen del archivo GIF es demasiado grande."},
    {"flipreel.gif.over_budget", Message, "El archivo GIF pide demasiado trabajo o memoria para su tamaño."},
    {"flipreel.gif.empty_picture", Message, "Una imagen está vacía."},
    {"flipreel.gif.no_image", Message, "El archivo GIF no contiene ninguna imagen."},
    {"flipreel.gif.stopped", Message, "El trabajo se ha interrumpido."},
    {"flipreel.gif.read_failed", Message, "No se ha podido leer el archivo."},
    {"flipreel.gif.write_failed", Message, "No se ha podido escribir el archivo."},
    {"flipreel.saved", Message, "El archivo GIF se ha creado correctamente."},
    {"flipreel.frame_params", Message, "Parámetros del fotograma"},
    {"flipreel.disposal", Message, "Método de eliminación:"},
    {"flipreel.disposal_methods", Message, "Ninguno\nConservar\nRestaurar el fondo\nRestaurar el anterior"},
    {"flipreel.left", Message, "Izquierda:"},
    {"flipreel.top", Message, "Arriba:"},
    {"flipreel.interlaced", Message, "Entrelazado"},
    {"flipreel.ok", Message, "OK"},
    {"flipreel.cancel", Message, "Cancelar"},
    {"flipreel.title.error", Message, "Error"},
    {"flipreel.title.information", Message, "Información"},
    {"flipreel.title.warning", Message, "Advertencia"},
    {"flipreel.title.confirmation", Message, "Confirmación"},
};

// Gives the prebuilt lookup index for a language. FindFlipreelText uses it instead of scanning the
// raw table row by row.
const TextIndex& indexOf(Language language)
{
    // As a function-local static, the array is built on the first call and shared by later ones;
    // C++ makes that first build run once even across threads. Its order, French, English,
    // Italian, German and Spanish, must match both LanguageIndex and LanguageCodes, or a language
    // would read another's texts.
    static const std::array<TextIndex, LanguageCount> indexes = {
        TextIndex(FlipreelFrenchEntries), TextIndex(FlipreelEnglishEntries), TextIndex(FlipreelItalianEntries),
        TextIndex(FlipreelGermanEntries), TextIndex(FlipreelSpanishEntries)};
    // The slot is the language's LanguageIndex, converted to std::size_t for the array subscript.
    return indexes[std::size_t(LanguageIndex(language))];
}

// The language codes, in the tables' order.
constexpr const char* LanguageCodes[LanguageCount] = {"fr", "en", "it", "de", "es"};

} // namespace

// Gives the code of the language's slot in LanguageCodes, for example "en" for the English slot.
// The pointer is to a string literal, so it stays valid for the whole run.
const char* FlipreelLanguageCode(Language language)
{
    return LanguageCodes[LanguageIndex(language)];
}

// The reverse of FlipreelLanguageCode. It finds the language whose slot holds exactly the given
// text.
std::optional<Language> FlipreelLanguageOfCode(std::string_view code)
{
    // Walks Languages in order and returns the first language whose code compares equal. The
    // comparison is exact and case-sensitive: "it" finds Italian's slot, while "IT" or "it " find
    // nothing.
    for (const Language language : Languages)
        if (code == LanguageCodes[LanguageIndex(language)])
            return language;
    // An unknown, empty or differently cased code gives no language, and the caller must choose
    // what to do.
    return std::nullopt;
}

// Hands out a whole table as a read-only span, without the index, for code that walks every row,
// such as setting all captions and hints at once.
std::span<const TextEntry> FlipreelTexts(Language language)
{
    // This switch chooses tables without going through LanguageIndex, so a new language needs a
    // case here as well as a slot in indexOf and LanguageCodes.
    switch (language) {
    case Language::English: return FlipreelEnglishEntries;
    case Language::Italian: return FlipreelItalianEntries;
    case Language::German: return FlipreelGermanEntries;
    case Language::Spanish: return FlipreelSpanishEntries;
    // French breaks out of the switch to the shared return. Any value not listed above therefore
    // also gets the French table.
    case Language::French: break;
    }
    // The French table is the fallback for French itself and for any unlisted value.
    return FlipreelFrenchEntries;
}

// Looks up the text for one key and property in the given language. As FlipreelMessage's test
// shows, it returns a null pointer when the pair is absent.
const char* FindFlipreelText(Language language, std::string_view key, TextProperty property)
{
    // The lookup goes through the cached index, so the tables are never scanned here.
    return indexOf(language).find(key, property);
}

// Gives a message's text for a key as a QString. The table rows are decoded as UTF-8, so accented
// texts come out right.
QString FlipreelMessage(std::string_view key, Language language)
{
    // The call leaves out the property, so it takes the default argument given in the function's
    // declaration.
    if (const char* text = FindFlipreelText(language, key))
        return QString::fromUtf8(text);
    // The key is printed with %.* and its size because a string_view need not end in a null
    // character. Printing it with plain %s could read past its end.
    qWarning("No Flipreel text for the message %.*s", int(key.size()), key.data());
    // A missing text falls back to the key itself, so the box shows the key instead of an empty
    // string. The key is copied by its length, for the same reason as the warning above.
    return QString::fromUtf8(key.data(), qsizetype(key.size()));
}

} // namespace translations
