// Captions the language tables leave in the design language, in the five
// interface languages (French, English, Italian, German, Spanish). Where a
// table gives a control its own text in a language, that entry is nullptr
// and the table's text stands; the English menu bar is shown in English
// only, the French-captioned one in the four other languages.
#include "translations/interface_texts.h"
#include "translations/language_tables.h"

#include "memos/memo_texts.h"
#include "projects/project_texts.h"

#include <QString>

namespace translations {

namespace {

constexpr const char* None = nullptr;

const InterfaceText Texts[] = {
    // The gradient window.
    {"TabSheet11", {None, "Colour chart", None, None, None}},
    {"RadioButton1", {None, "Screen", None, None, None}},
    {"SpeedButton6", {"Coloriage", "Colouring", "Coloritura", "Ausmalen", "Coloreado"}},
    {"CheckBox1", {"Recouvrir", "Cover", "Ricoprire", "Alles", "Recubrir"}},
    // The colour pane.
    {"SpeedButton170", {"Annuler", "Cancel", "Annulla", "Zurück", "Cancelar"}},
    {"Label114", {"MEMO COULEUR", "COLOUR MEMO", "MEMO COLORE", "FARBMEMO", "MEMO DE COLOR"}},
    {"sSpeedButton16001", {"Remplacer ->", "Replace ->", "Sostituisci ->", "Ersetzen ->", "Reemplazar ->"}},
    {"TabSheet6", {"Historique des mémos", "Memo history", "Cronologia dei memo", "Memo-Verlauf", "Historial de memos"}},
    {"sCheckBox7", {"Transparent", None, "Trasparente", None, "Transparente"}},
    // The project browser's footer.
    {"Label133", {"Patientez...", "Wait...", "Attendere...", "Bitte warten...", "Espere..."}},
    // The new-project dialog.
    {"CheckBox10", {"Vêtement = Mannequin", "Garment = Mannequin", "Vestito = Manichino", "Kleidung = Puppe",
                    "Prenda = Maniquí"}},
    {"SpeedButton196_modifier", {"Modifier", "Change", "Modifica", "Ändern", "Modificar"}},
    {"sRadioButton16", {"Autre", "Other", "Altro", "Andere", "Otro"}},
    // The drawing cleaner.
    {"sCheckBox2", {"Masque", "Mask", "Maschera", "Maske", "Máscara"}},
    {"sSpeedButton17", {"Nettoyer", "Clean", "Pulisci", "Bereinigen", "Limpiar"}},
    {"sSpeedButton260", {"Tester le dessin ( >75% )", "Test the drawing ( >75% )", "Verifica il disegno ( >75% )",
                         "Zeichnung prüfen ( >75% )", "Probar el dibujo ( >75% )"}},
    // The page setup panel.
    {"sSpeedButton94", {"Ok Sortie", "Ok Exit", "Ok Uscita", "Ok Beenden", "Ok Salir"}},
    // The aids: grid and zone panes.
    {"sGroupBox2", {"Grille", "Grid", "Griglia", "Raster", "Cuadrícula"}},
    {"RadioButton6", {"Zone", None, "Zona", None, "Zona"}},
    {"SpeedButton99", {"Zone", None, "Zona", None, "Zona"}},
    // The eraser and scan panes.
    {"sSpeedButton112", {"Nettoyage", "Cleaning", "Pulizia", "Reinigung", "Limpieza"}},
    {"sSpeedButton117", {"Zone", None, "Zona", None, "Zona"}},
    {"sSpeedButton123", {"Conserver", "Keep", "Conserva", "Behalten", "Conservar"}},
    {"sSpeedButton125", {"Tout", "All", "Tutto", "Alles", "Todo"}},
    {"sCheckBox6", {"Tracé intérieurr", "Inner trace", "Tracciato interno", "Innere Kontur", "Trazado interior"}},
    // The volume and target panes.
    {"SpeedButton185", {"Cercle / Elipse", "Circle / Ellipse", "Cerchio / Ellisse", "Kreis / Ellipse",
                        "Círculo / Elipse"}},
    {"sSpeedButton121", {"Cercle / Elipse", None, None, None, "Círculo / Elipse"}},
    {"sSpeedButton126_Memo", {"Ajout", "Add", "Aggiungi", "Hinzufügen", "Añadir"}},
    {"toutes_zone", {"Sur le tracé en cours", "On the current trace", "Sul tracciato in corso",
                     "Auf der aktuellen Kontur", "Sobre el trazado actual"}},
    {"sRadioButton8_Elipse", {"Cercle", "Circle", "Cerchio", "Kreis", "Círculo"}},
    {"sRadioButton10", {"Elipse", "Ellipse", "Ellisse", "Ellipse", None}},
    {"RadioButton200", {"Double", None, None, "Doppelt", "Doble"}},
    {"RadioButton100", {"Simple", None, None, "Einfach", "Sencillo"}},
    {"sSpeedButton12111", {"Valider", None, None, "Bestätigen", "Validar"}},
    {"sSpeedButton122", {"Annuler", None, None, "Abbrechen", "Cancelar"}},
    {"sSpeedButton1261", {"sortie", None, None, "Beenden", "Salir"}},
    {"Label238", {"Ratio x/y", "x/y ratio", "Rapporto x/y", "Verhältnis x/y", "Relación x/y"}},
    {"SpeedButton177_2", {"Effet 3D à tous", None, None, None, "Efecto 3D a todos"}},
    {"SpeedButton187_masque", {"Masque", None, None, None, "Máscara"}},
    {"sCheckBox13", {"Tout le dessin", None, None, "Die ganze Zeichnung", "Todo el dibujo"}},
    // The relief pane.
    {"sRadioButton7", {"Conserver", "Keep", "Conserva", "Behalten", "Conservar"}},
    {"sRadioButton9", {"Effacer", "Erase", "Cancella", "Löschen", "Borrar"}},
    {"Label2031", {"Haut et Bas", "Up and Down", "Su e Giù", "Auf und Ab", "Arriba y Abajo"}},
    {"Label2051", {"Vers la Gauche", "To the Left", "Verso Sinistra", "Nach Links", "Hacia la Izquierda"}},
    {"sSpeedButton118", {"Projet ouvers", "Open project", "Progetto aperto", "Offenes Projekt", "Proyecto abierto"}},
    {"sRadioButton15", {"Base droite", "Right base", "Base destra", "Rechts", "Derecha"}},
    {"SpeedButton205_axe", {"Modif Axe", "Change axis", "Modifica asse", "Achse ändern", "Modificar eje"}},
    {"Label210", {"Contour", None, None, None, "Contorno"}},
    {"CheckBox6", {"Contour", None, None, "Kontur", "Contorno"}},
    {"Label219", {"Orientation", None, None, "Ausrichtung", "Orientación"}},
    {"RadioButton15", {"Le dessin", None, None, None, "El dibujo"}},
    {"RadioButton16", {"Sur tous", None, None, None, "Sobre todos"}},
    // The recall panel's counters and the new-project dialog's counts.
    {"Label70", {"P/ Nombre ->", "P/ Number ->", "P/ Numero ->", "P/ Anzahl ->", "P/ Número ->"}},
    {"Label18", {"fichiers de la collection", "files in the collection", "file della collezione",
                 "Dateien der Kollektion", "archivos de la colección"}},
    {"Label21", {"mannequins en banque", "mannequins in the bank", "manichini in banca", "Puppen in der Bank",
                 "maniquíes en el banco"}},
    // The lesson panel's title.
    {"sLabel16", {"Validation des dessins", "Validation of drawings", "Convalida dei disegni", "Zeichnungsprüfung",
                  "Validación de dibujos"}},
    // The views, scenario and background panes.
    {"sRadioButton23", {"Evolution (-60° à +60°)", "Evolution (-60° to +60°)", "Evoluzione (da -60° a +60°)",
                        "Entwicklung (-60° bis +60°)", "Evolución (de -60° a +60°)"}},
    {"sRadioButton17", {"Evolution (-60° à +60°)", None, None, "Entwicklung (-60° bis +60°)", "Evolución (de -60° a +60°)"}},
    {"sRadioButton24", {"Sélection des images", "Picture selection", "Selezione delle immagini", "Bildauswahl",
                        "Selección de imágenes"}},
    {"sRadioButton14", {"Base gauche", "Left base", "Base sinistra", "Links", "Izquierda"}},
    {"sRadioButton18", {"Sélection des images", None, None, None, "Selección de imágenes"}},
    {"sGroupBox4", {"Image fond", "Background", "Sfondo", "Hintergrund", "Fondo"}},
    {"sGroupBox5", {"Image fond", None, None, None, "Fondo"}},
    {"sRadioButton19", {"Canevas", "Canvas", "Canovaccio", "Leinwand", "Lienzo"}},
    {"sRadioButton21", {"Canevas", None, None, None, "Lienzo"}},
    {"sRadioButton20", {"Couleur de font", "Background colour", "Colore di sfondo", "Hintergrundfarbe",
                        "Color de fondo"}},
    {"sRadioButton22", {"Couleur de font", None, None, None, "Color de fondo"}},
    {"sCheckBox15", {"Avec image de fond", "With background picture", "Con immagine di sfondo", "Mit Hintergrundbild",
                     "Con imagen de fondo"}},
    {"sCheckBox14", {"Avec image de fond", None, None, None, "Con imagen de fondo"}},
    {"sSpeedButton129_fusionner", {"Fusionner", "Merge", "Unisci", "Zusammenführen", "Fusionar"}},
    {"sSpeedButton128_ajouer", {"+ Ajout", None, None, "+ Hinzufügen", "+ Añadir"}},
    {"sSpeedButton128_creation", {"Paramètre du Gif", None, None, "GIF-Parameter", "Parámetro del GIF"}},
    {"Label272", {"Paramètres du GIF", None, None, "GIF-Parameter", "Parámetros del GIF"}},
    {"sSpeedButton128_sauv", {"Sauvegarder", None, None, None, "Guardar"}},
    {"sSpeedButton129_acces", {"Accès à Flipreel", None, None, None, "Acceso a Flipreel"}},
    {"sSpeedButton129_ajout", {"+ Ajouter ce scénario", None, None, None, "+ Añadir este escenario"}},
    {"sSpeedButton129_fermer", {"Fermer", None, None, "Schließen", "Cerrar"}},
    {"sSpeedButton129_inserer", {"Insérer cette mage", None, None, None, "Insertar esta imagen"}},
    {"sSpeedButton129_visuel", {"Visuel", None, None, None, "Visual"}},
    {"sSpeedButton129_vue", {"  Sauver la vue", None, None, None, "  Guardar la vista"}},
    {"sSpeedButton133", {"Fermer", None, None, "Schließen", "Cerrar"}},
    {"sSpeedButton135", {"- Retrait", None, None, "- Entfernen", "- Quitar"}},
    {"sSpeedButton137", {"Nouveau scénario", None, None, None, "Nuevo escenario"}},
    {"sSpeedButton139", {"Vider la liste", None, None, "Liste leeren", "Vaciar la lista"}},

    // Labels of the effect panes.
    {"Label201", {"Largeur", None, None, "Breite", "Anchura"}},
    {"Label202", {"Hauteur", None, None, "Höhe", "Altura"}},
    {"Label211", {"Epaisseur", None, None, "Dicke", "Grosor"}},
    {"Label262", {"Couleur de fond", None, None, "Hintergrundfarbe", "Color de fondo"}},
    {"Label273", {"Scénario", None, None, "Szenario", "Escenario"}},
    {"Label281", {"Scénarios enregistrés", None, None, "Gespeicherte Szenarien", "Escenarios guardados"}},
    {"Label200", {"Mire", None, None, None, "Diana"}},
    {"Label220", {"Couleur de base", None, None, None, "Color de base"}},
    {"Label231", {"Zone", None, None, None, "Zona"}},
    {"Label233", {"Intensité", None, None, None, "Intensidad"}},
    {"Label234", {"Position horizontale", None, None, None, "Posición horizontal"}},
    {"Label240", {"Position verticale", None, None, None, "Posición vertical"}},
    {"Label246", {"Tracé", None, None, None, "Trazado"}},
    {"Label257", {"Les Groupes", None, None, None, "Los grupos"}},
    {"Label258", {"Tracés", None, None, None, "Trazados"}},
    {"Label259", {"Vues de l'évolution", None, None, None, "Vistas de la evolución"}},
    {"Label261", {"Vue", None, None, None, "Vista"}},
    {"Label282", {"Position dans le scénario", None, None, None, "Posición en el escenario"}},
    {"Label72", {"Groupe", None, None, None, "Grupo"}},

    // The drawing's context menu.
    {"AccsauNuanciersdecouleurs1", {"Accès au Nuanciers de couleurs", "Access to the colour charts",
                                    "Accesso alle cartelle colori", "Zugang zu den Farbkarten",
                                    "Acceso a las cartas de colores"}},
    {"Accspaletteglobale1", {"Accès palette globale", "Access to the whole palette", "Accesso alla tavolozza globale",
                             "Zugang zur Gesamtpalette", "Acceso a la paleta global"}},
    {"Accspaletterapide1", {"Accès palette rapide", "Access to the quick palette", "Accesso alla tavolozza rapida",
                            "Zugang zur Schnellpalette", "Acceso a la paleta rápida"}},
    {"C2", {"Copier (Ctrl+C)", "Copy (Ctrl+C)", "Copia (Ctrl+C)", "Kopieren (Ctrl+C)", "Copiar (Ctrl+C)"}},
    {"C3", {"Coller (fond transparent)", "Paste (transparent background)", "Incolla (sfondo trasparente)",
            "Einfügen (transparenter Hintergrund)", "Pegar (fondo transparente)"}},
    {"CopierCtrlC1", {"Coller (Ctrl+V)", "Paste (Ctrl+V)", "Incolla (Ctrl+V)", "Einfügen (Ctrl+V)", "Pegar (Ctrl+V)"}},
    {"Diamtre1mm3", {"Diamètre 1mm", "Diameter 1 mm", "Diametro 1 mm", "Durchmesser 1 mm", "Diámetro 1 mm"}},
    {"Diamtre2mm3", {"Diamètre 2mm", "Diameter 2 mm", "Diametro 2 mm", "Durchmesser 2 mm", "Diámetro 2 mm"}},
    {"Diamtre3mm3", {"Diamètre 3mm", "Diameter 3 mm", "Diametro 3 mm", "Durchmesser 3 mm", "Diámetro 3 mm"}},
    {"Diamtre4mm3", {"Diamètre 4mm", "Diameter 4 mm", "Diametro 4 mm", "Durchmesser 4 mm", "Diámetro 4 mm"}},
    {"Diamtre5mm3", {"Diamètre 5mm", "Diameter 5 mm", "Diametro 5 mm", "Durchmesser 5 mm", "Diámetro 5 mm"}},
    {"Diamtre6mm3", {"Diamètre 6mm", "Diameter 6 mm", "Diametro 6 mm", "Durchmesser 6 mm", "Diámetro 6 mm"}},
    {"Diamtre7mm3", {"Diamètre 7mm", "Diameter 7 mm", "Diametro 7 mm", "Durchmesser 7 mm", "Diámetro 7 mm"}},
    {"Extractiondunecouleur2", {"Extraction d'une Couleur", "Extraction of a colour", "Estrazione di un colore",
                                "Farbe entnehmen", "Extracción de un color"}},
    {"Gommagedunecouleur2", {"Gommage d'une couleur", "Erasing a colour", "Cancellazione di un colore",
                             "Farbe radieren", "Borrado de un color"}},
    {"Nettoyagedefichierbak1", {"Nettoyage des fichiers Bak", "Cleaning of the Baks files", "Pulizia dei file Bak",
                                "Bereinigung der Bak-Dateien", "Limpieza de los archivos Bak"}},
    {"RappeldufichierBak2", {"Rappel des fichiers Bak", "Recall of the Baks files", "Richiamo dei file Bak",
                             "Abruf der Bak-Dateien", "Recuperación de los archivos Bak"}},
    // The menus of the memo list and of the collections.
    {"Reno", {"Renomer", "Rename", "Rinomina", "Umbenennen", "Renombrar"}},
    {"sppri", {"supprimer", "delete", "elimina", "löschen", "eliminar"}},
    {"Supprimerlacollection1", {"Supprimer la collection", "Delete the collection", "Elimina la collezione",
                                "Sammlung löschen", "Eliminar la colección"}},

    // The English menu bar: items its design leaves in French.
    // This item opens the last edited project, whatever its design caption says.
    {"MenuItem21", {None, "Last edited project", None, None, None}},
    {"MenuItem324", {None, "Video demo", None, None, None}},
    {"MenuItem62", {None, "Copy the picture to the clipboard", None, None, None}},
    {"MenuItem63", {None, "Copy Memo 1 to the clipboard", None, None, None}},
    {"MenuItem72", {None, "Paste the clipboard into Memo 1 [Ctrl + F]", None, None, None}},

    // The French-captioned menu bar: items the Italian, German and Spanish
    // tables leave in French.
    {"A2", {"Habillage / déshabillage", None, "Vestizione / svestizione", "An- und Ausziehen", "Vestir / desvestir"}},
    {"AccsbanquedesAccessoires1", {"Accès banque des Accessoires", None, None, None, "Acceso al banco de accesorios"}},
    {"AccsbanquedesCanvas1", {"Accès banque des Canevas", None, None, None, "Acceso al banco de lienzos"}},
    {"AccsbanquedesTissus1", {"Accès banque des tissus", None, None, None, "Acceso al banco de tejidos"}},
    {"Accslafentreflottante1", {"Accès à la fenêtre flottante", None, "Accesso alla finestra mobile", "Zugang zum schwebenden Fenster",
                                "Acceso a la ventana flotante"}},
    {"AffichageduNom1", {"Affichage du Nom du Fichier", None, "Visualizzazione del nome del file", "Anzeige des Dateinamens",
                         "Visualización del nombre del archivo"}},
    {"Allemand1", {"Allemand", None, "Tedesco", "Deutsch", "Alemán"}},
    {"Brosses1", {"Brosses", None, "Pennelli", "Pinsel", "Pinceles"}},
    {"Brossetype1", {"Brosse type  1", None, "Pennello tipo 1", "Pinseltyp 1", "Pincel tipo 1"}},
    {"Brossetype2", {"Brosse type 2", None, "Pennello tipo 2", "Pinseltyp 2", "Pincel tipo 2"}},
    {"DemandedinfromationEmail1", {"Demande d'information par Email", None, "Richiesta di informazioni per email", "Informationsanfrage per E-Mail",
                                   "Solicitud de información por correo"}},
    {"DernierMannequinutilis2", {"Dernier Mannequin utilisé", None, "Ultimo manichino usato", "Zuletzt verwendete Puppe",
                                 "Último maniquí usado"}},
    {"DiamtreduCrayon1", {"Diamètre du Crayon", None, "Diametro della matita", "Stiftdurchmesser", "Diámetro del lápiz"}},
    {"Diamtre1mm1", {"Diamètre 1mm", None, "Diametro 1 mm", "Durchmesser 1 mm", "Diámetro 1 mm"}},
    {"Diamtre2mm1", {"Diamètre 2mm", None, "Diametro 2 mm", "Durchmesser 2 mm", "Diámetro 2 mm"}},
    {"Diamtre3mm1", {"Diamètre 3mm", None, "Diametro 3 mm", "Durchmesser 3 mm", "Diámetro 3 mm"}},
    {"Diamtre4mm1", {"Diamètre 4mm", None, "Diametro 4 mm", "Durchmesser 4 mm", "Diámetro 4 mm"}},
    {"Diamtre5mm1", {"Diamètre 5mm", None, "Diametro 5 mm", "Durchmesser 5 mm", "Diámetro 5 mm"}},
    {"Diamtre6mm1", {"Diamètre 6mm", None, "Diametro 6 mm", "Durchmesser 6 mm", "Diámetro 6 mm"}},
    {"Diamtre7mm1", {"Diamètre 7mm", None, "Diametro 7 mm", "Durchmesser 7 mm", "Diámetro 7 mm"}},
    {"Dmovido1", {"Démo vidéo", None, "Video dimostrativo", "Video-Demo", "Vídeo de demostración"}},
    {"Fentrecinqderniersaccessoires1", {"Fenêtre des 10 derniers tissus", None, None, None, "Ventana de los 10 últimos tejidos"}},
    {"Fentredesdernieresaccessoires1", {"Fenêtre des 5 dernieres accessoires", None, None, None, "Ventana de los 5 últimos accesorios"}},
    {"Impression1", {"Sortie de l'image sur imprimante", None, "Stampa dell'immagine", "Bild drucken", "Impresión de la imagen"}},
    {"L1", {"Raccourci clavier", None, "Scorciatoie da tastiera", "Tastenkürzel", "Atajos de teclado"}},
    {"patternmaker2018", {"Création d'un patron", None, "Creazione di un cartamodello", "Schnittmuster erstellen",
                          "Creación de un patrón"}},
    {"R1", {"Russe", None, "Russo", "Russisch", "Ruso"}},
    {"R3", {"Rappel sauvagarde automatique (N-1)", None, "Richiamo salvataggio automatico (N-1)", "Automatische Sicherung abrufen (N-1)",
            "Recuperar copia automática (N-1)"}},
    {"Rappel2", {"Rappel", None, "Richiamo", "Abrufen", "Recuperar"}},
    {"RceptionduPPapierdansMmo11", {"Réception du presse papier dans Mémo 1 [Ctrl + F]", None, None, None, "Recepción del portapapeles en la Memo 1 [Ctrl + F]"}},
    {"Rceptiondupressepapier1", {"Réception du presse papier", None, "Ricezione degli appunti", None, None}},
    {"Sauvegardeautomatique3", {"Rappel sauvegarde (N-1)", None, "Richiamo salvataggio (N-1)", "Sicherung abrufen (N-1)",
                                "Recuperar copia (N-1)"}},
    // The background picture's search button shows its glyph only; the
    // German table gives it the caption "Open".
    {"sSpeedButton128", {"", "", "", None, ""}},
};

const InterfaceText Hints[] = {
    // The gradient window.
    {"RadioButton1", {"Remplissage total de l'Ecran", "Fill the whole screen", "Riempimento di tutto lo schermo",
                      "Den ganzen Bildschirm füllen", "Relleno de toda la pantalla"}},
    {"RadioButton2", {"Remplissage de la Zone sélectionnée", "Fill the selected zone",
                      "Riempimento della zona selezionata", "Die gewählte Zone füllen",
                      "Relleno de la zona seleccionada"}},
    {"CheckBox1", {"Remplissage de toute l'image", "Fill the whole picture", "Riempimento di tutta l'immagine",
                   "Das ganze Bild füllen", "Relleno de toda la imagen"}},
    {"SpeedButton6", {"Coloriage de la zone sélectionnée", "Colour the selected zone",
                      "Coloritura della zona selezionata", "Die gewählte Zone ausmalen",
                      "Coloreado de la zona seleccionada"}},
    // The transfer pane.
    {"RadioButton5", {"Transfer sur l'image totale", "Transfer onto the whole picture",
                      "Trasferimento su tutta l'immagine", "Übertragung auf das ganze Bild",
                      "Transferencia a toda la imagen"}},
    {"RadioButton6", {"Transfer sur la zone sélectionnée", "Transfer onto the selected zone",
                      "Trasferimento sulla zona selezionata", "Übertragung auf die gewählte Zone",
                      "Transferencia a la zona seleccionada"}},
    // The fabric fill and the zone duplication.
    {"SpeedButton184", {"Remplissage par un tissus", "Fill with a fabric", "Riempimento con un tessuto",
                        "Mit einem Stoff füllen", "Relleno con un tejido"}},
    {"SpeedButton159", {"Duplication d'une zone rectangulaire du dessin en cours",
                        "Duplicate a rectangular zone of the current drawing",
                        "Duplicazione di una zona rettangolare del disegno in corso",
                        "Eine rechteckige Zone der aktuellen Zeichnung duplizieren",
                        "Duplicar una zona rectangular del dibujo actual"}},
    // The memos and the page history.
    {"SpeedButton181", {"Historique des 5 dernier mémo", "History of the last 5 memos",
                        "Cronologia degli ultimi 5 memo", "Verlauf der letzten 5 Memos",
                        "Historial de las 5 últimas memos"}},
    {"sUpDown4", {"Historique des 10 dernières modification sur le dessin en cours",
                  "History of the last 10 changes to the current drawing",
                  "Cronologia delle ultime 10 modifiche al disegno in corso",
                  "Verlauf der letzten 10 Änderungen an der aktuellen Zeichnung",
                  "Historial de las 10 últimas modificaciones del dibujo actual"}},
    // The page size and the page setup.
    {"Label4", {"Largeur de l'image en cours (Pixel)", "Width of the current picture (pixels)",
                "Larghezza dell'immagine in corso (pixel)", "Breite des aktuellen Bildes (Pixel)",
                "Ancho de la imagen actual (píxeles)"}},
    {"Label5", {"Hauteur de l'Image en cours (Pixel)", "Height of the current picture (pixels)",
                "Altezza dell'immagine in corso (pixel)", "Höhe des aktuellen Bildes (Pixel)",
                "Alto de la imagen actual (píxeles)"}},
    // The aids: rulers, grid, layer and mannequin marks.
    {"sSpeedButton31_barre", {"Afficher ou masquer des règles horizontale et verticale",
                              "Show or hide the horizontal and vertical rulers",
                              "Mostra o nascondi i righelli orizzontale e verticale",
                              "Waagerechte und senkrechte Lineale zeigen oder ausblenden",
                              "Mostrar u ocultar las reglas horizontal y vertical"}},
    {"sSpeedButton4600", {"Affichager ou masquer la grille de (1, 5 ou 10 cm)", "Show or hide the grid (1, 5 or 10 cm)",
                          "Mostra o nascondi la griglia (1, 5 o 10 cm)", "Raster (1, 5 oder 10 cm) zeigen oder ausblenden",
                          "Mostrar u ocultar la cuadrícula (1, 5 o 10 cm)"}},
    {"sImage10_grille_H", {"Cliquer et déplacer une règle horizontale", "Click and drag a horizontal ruler",
                           "Clicca e sposta un righello orizzontale", "Klicken und ein waagerechtes Lineal ziehen",
                           "Haga clic y arrastre una regla horizontal"}},
    {"sImage10_grille_V",
     {"Cliquer et déplacer une règle verticale, la hauteur affichée\ncorrespond à la distance avec la règle "
      "précédente.\nPremière régle = 0\nDeuxième règle = Y2 - Y1 soit la hauteur entre les deux dernière règles "
      "affichées.",
      "Click and drag a vertical ruler; the height shown\nis the distance to the previous ruler.\nFirst ruler = "
      "0\nSecond ruler = Y2 - Y1, the height between the last two rulers shown.",
      "Clicca e sposta un righello verticale; l'altezza mostrata\nè la distanza dal righello precedente.\nPrimo "
      "righello = 0\nSecondo righello = Y2 - Y1, l'altezza tra gli ultimi due righelli mostrati.",
      "Klicken und ein senkrechtes Lineal ziehen; die angezeigte Höhe\nist der Abstand zum vorigen Lineal.\nErstes "
      "Lineal = 0\nZweites Lineal = Y2 - Y1, die Höhe zwischen den zwei zuletzt gezeigten Linealen.",
      "Haga clic y arrastre una regla vertical; la altura mostrada\nes la distancia a la regla anterior.\nPrimera "
      "regla = 0\nSegunda regla = Y2 - Y1, la altura entre las dos últimas reglas mostradas."}},
    {"sImage6", {"1 Calque actif", "1 active layer", "1 livello attivo", "1 aktive Ebene", "1 capa activa"}},
    {"sImage7", {"1 mannequin actif", "1 active mannequin", "1 manichino attivo", "1 aktive Puppe",
                 "1 maniquí activo"}},
    // The floating colour palette and the picture choices.
    {"PageControl9", {"Cliquer pour fermer", "Click to close", "Clicca per chiudere", "Zum Schließen klicken",
                      "Haga clic para cerrar"}},
    {"Image90", {"Cliquez pour Sélection", "Click to select", "Clicca per selezionare", "Zum Auswählen klicken",
                 "Haga clic para seleccionar"}},
    // The volume, relief and view panes.
    {"sSpeedButton117", {"Sélection de la zone à  gonfler", "Select the zone to inflate",
                         "Selezione della zona da gonfiare", "Die aufzublähende Zone wählen",
                         "Selección de la zona que se inflará"}},
    {"sSpeedButton126_1", {"Afficher la mire de gonflement", "Show the inflation target", "Mostra il mirino di gonfiaggio",
                           "Aufbläh-Zielkreuz zeigen", "Mostrar la mira de inflado"}},
    {"sSpeedButton134", {"Dessiner le tracé d'évitement sur tracé de gonflement",
                         "Draw the avoidance trace over the inflation trace",
                         "Disegna il tracciato da evitare sul tracciato di gonfiaggio",
                         "Die Ausweichkontur auf die Aufblähkontur zeichnen",
                         "Dibujar el trazado de exclusión sobre el trazado de inflado"}},
    {"sCheckBox12", {"Atténuer le tracé en cours", "Soften the current trace", "Attenua il tracciato in corso",
                     "Aktuelle Kontur abschwächen", "Atenuar el trazado actual"}},
    {"SpeedButton177_reset", {"Rappel paramètrages de base", "Back to the basic settings", "Ripristina le impostazioni di base",
                              "Grundeinstellungen wiederherstellen", "Volver a los ajustes básicos"}},
};

// The undo and restore buttons of the panes, the colour pane's "Annuler" and
// the second overlay button carry the hints of their twins in the tables;
// the second fabric fill, picture choice and settings recalls those of their
// twins above.
const HintTwin Twins[] = {
    {"SpeedButton110", "SpeedButton50"},   {"SpeedButton116", "SpeedButton50"}, {"SpeedButton125", "SpeedButton50"},
    {"SpeedButton14", "SpeedButton50"},    {"SpeedButton174", "SpeedButton50"}, {"SpeedButton215", "SpeedButton50"},
    {"SpeedButton9600", "SpeedButton50"},  {"SpeedButton109", "SpeedButton31"}, {"SpeedButton117", "SpeedButton31"},
    {"SpeedButton124", "SpeedButton31"},   {"SpeedButton175", "SpeedButton31"}, {"SpeedButton39", "SpeedButton31"},
    {"SpeedButton9700", "SpeedButton31"},  {"SpeedButton170", "SpeedButton72"}, {"SpeedButton84", "SpeedButton87"},
    {"SpeedButton202", "SpeedButton184"},  {"Image901", "Image90"},             {"SpeedButton197", "SpeedButton177_reset"},
    {"SpeedButton212", "SpeedButton177_reset"},
};

} // namespace

std::span<const InterfaceText> InterfaceTexts()
{
    return Texts;
}

std::span<const InterfaceText> InterfaceHints()
{
    return Hints;
}

std::span<const HintTwin> HintTwins()
{
    return Twins;
}

QString MemoStateLabelIn(const QString& shown, int languageId)
{
    static const char* const startTexts[] = {"Etat :", "State:", "Stato:", "Zustand:", "Estado:"};
    const int to = LanguageIndex(languageId);
    for (int from = 0; from < 5; ++from) {
        if (shown == QString::fromUtf8(memo_texts::MemoLockedState[from]))
            return QString::fromUtf8(memo_texts::MemoLockedState[to]);
        if (shown == QString::fromUtf8(memo_texts::MemoFreeState[from]))
            return QString::fromUtf8(memo_texts::MemoFreeState[to]);
    }
    return QString::fromUtf8(startTexts[to]);
}

const TargetOrientationTexts& TargetOrientations(int languageId)
{
    static const TargetOrientationTexts texts[5] = {
        {{"15° vers la gauche", "45° vers la droite", "45° vers la gauche"}, {"0°", "45° D", "-45° G"}},
        {{"15° to the left", "45° to the right", "45° to the left"}, {"0°", "45° R", "-45° L"}},
        {{"15° verso sinistra", "45° verso destra", "45° verso sinistra"}, {"0°", "45° D", "-45° S"}},
        {{"15° nach links", "45° nach rechts", "45° nach links"}, {"0°", "45° R", "-45° L"}},
        {{"15° a la izquierda", "45° a la derecha", "45° a la izquierda"}, {"0°", "45° D", "-45° I"}},
    };
    return texts[LanguageIndex(languageId)];
}

QString FileLinePlaceholder(int languageId)
{
    static const char* const placeholders[] = {"Fichier-> ...", "File-> ... ", "Schedario-> ...", " Kartei->...",
                                               " Schedario ->..."};
    return QString::fromUtf8(placeholders[LanguageIndex(languageId)]);
}

namespace {

// The white space around a file line's words: space, tab, line feed,
// vertical tab, form feed, carriage return.
bool isLineSpace(QChar c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

qsizetype skipLineSpace(QStringView text, qsizetype from)
{
    while (from < text.size() && isLineSpace(text[from]))
        ++from;
    return from;
}

// The length of the file-line prefix `shown` begins with: a file word of
// one of the languages, as the commands that name a file write them or the
// placeholder does, then "->", with any white space before, around and
// after; -1 when `shown` is no file line.
qsizetype fileLinePrefixLength(QStringView shown)
{
    static const char* const words[] = {"Fichier", "File", "Schedario", "Akte", "Kartei", "El archivo", "Archivo"};
    const qsizetype start = skipLineSpace(shown, 0);
    for (const char* word : words) {
        const QLatin1StringView fileWord(word);
        if (!shown.mid(start).startsWith(fileWord))
            continue;
        const qsizetype arrow = skipLineSpace(shown, start + fileWord.size());
        if (shown.mid(arrow).startsWith(u"->"))
            return skipLineSpace(shown, arrow + 2);
    }
    return -1;
}

} // namespace

QString FileLineIn(const QString& shown, int languageId)
{
    const qsizetype prefix = fileLinePrefixLength(shown);
    if (prefix < 0)
        return shown;
    const QString rest = shown.mid(prefix).trimmed();
    if (rest.isEmpty() || rest == QLatin1String("..."))
        return FileLinePlaceholder(languageId);
    return QString::fromUtf8(project_texts::FileLinePrefixes[LanguageIndex(languageId)]) + rest;
}

QString HourCaption(int languageId)
{
    static const char* const captions[] = {"Heure : ", "Hour : ", "Ora : ", "Uhrzeit : ", "Hora : "};
    return QString::fromUtf8(captions[LanguageIndex(languageId)]);
}

} // namespace translations
