#pragma once
// Texts of the memo commands' boxes and labels, one per interface language
// (French, English, Italian, German, Spanish), UTF-8.

#include "canvas/language_box.h"
#include "shell/Qz6.h"

namespace memo_texts {

// A text and its title: the boxes of the canvas tools have the same form, so
// that the tables serve both.
using Box = canvas::LanguageBox;

// The interface language as an index of the five-language tables, or -1
// for a language the program does not know (such boxes are not shown).
inline int languageIndex()
{
    return Shell.LanguageId >= 0 && Shell.LanguageId <= 4 ? Shell.LanguageId : -1;
}

// A text of these tables as a string.
inline QString utf8(const char* text)
{
    return QString::fromUtf8(text);
}

// French or English for the two-language texts.
inline const char* frenchOrEnglish(const char* french, const char* english)
{
    return Shell.LanguageId == 0 ? french : english;
}

// The memo-change question: keep the change made on the memo shown?
inline constexpr Box MemoChangeQuestion[] = {
    {"Voulez vous sauvegarder la modification\nfaite sur ce MEMO ? ", " Message de Couturaline "},
    {"Do you want to save the change \n done on this MEMO ?", "Message of Couturaline "},
    {"Volete salvaguardarvi il modifica \n  fatta su questo Memo ?", " Messaggio di Couturaline "},
    {"Machen Sie, Sie wollen der Änderung bewahren\n gemacht auf dieser MITTEILUNG ?", " Mitteilung von Couturaline "},
    {"Haga que usted quiere ahorrar el cambio \n hecho en este MEMORÁNDUM ?", "Mensaje de Couturaline "},
};

// Every memo is locked: nothing can be memorised.
inline constexpr Box AllMemosLocked[] = {
    {"Tous les MEMO sont verrouillés (20 maxi)!\n Veuillez en déverrouiller pour poursuivre les sauvegardes ",
     " Message de Couturaline "},
    {"All MEMO is lock (20 maxi)! \n Please unlock some to pursue the safeguards ", " Message of Couturaline "},
    {"Tutto il Memo è chiuso (20 maxi)! \n Volete ne sbloccare per inseguire le salvaguardie",
     " Messaggio di Couturaline "},
    {"Alle MITTEILUNG ist Schloß (20 maxi)! \n Schließen Sie einige bitte auf, um die Schutze zu verfolgen",
     " Mitteilung von Couturaline "},
    {"Todo el MEMORÁNDUM es la cerradura (20 maxi)! \n  Por favor abra algunos para seguir los resguardos ",
     " mensaje de Couturaline "},
};

// The page-size step: the enlarged page goes back to its size.
inline constexpr const char* PageSizeRestoredTitle = "Information de COUTURALINE";
inline constexpr const char* PageSizeRestoredFrench =
    "Les dimensions de l'image ont été modifiées!\nUn clic sur OK et elles seront rétablies.\n";
inline constexpr const char* PageSizeRestoredEnglish =
    "The image dimensions have been changed !\nOne click on OK and they will be restored\n";

// The new image with twenty memos (French and English).
inline constexpr const char* NewImageLimitTitle = "Message de Couturaline ";
inline constexpr const char* NewImageLimitFrench =
    "Le maximum de 20 images est atteint.\nVous pouvez supprimer ou fusionner des images pour en réduire "
    "le nombre.\nLes images supprimées vont dans la poubelle du projet, d'où elles peuvent être rappelées.";
inline constexpr const char* NewImageLimitEnglish =
    "The maximum of 20 images is reached.\nYou can delete or merge images to reduce their number.\n"
    "Deleted images go to the trash of the project, from which they can be recalled.";

// The trash recall with twenty memos.
inline constexpr Box TrashRecallLimit[] = {
    {"Le maximum de 20 MEMO est atteint !\nVeuillez supprimer un ou plusieurs MEMO avant de rappeler un MEMO.",
     " Message de Couturaline "},
    {"The maximum of 20 MEMO is reached !\nPlease delete one or more MEMO before recalling a MEMO.",
     " Message of Couturaline "},
    {"Il massimo di 20 MEMO è raggiunto !\nEliminate uno o più MEMO prima di richiamare un MEMO.",
     " Messaggio di Couturaline "},
    {"Das Maximum von 20 MEMO ist erreicht !\nBitte löschen Sie ein oder mehrere MEMO, bevor Sie ein MEMO "
     "zurückholen.",
     " Mitteilung von Couturaline "},
    {"¡ Se alcanzó el máximo de 20 MEMO !\nBorre uno o varios MEMO antes de recuperar un MEMO.",
     " mensaje de Couturaline "},
};

// The volume pane's label: the page is the stored drawing or a changed one.
inline constexpr const char* ModifiedFrench = "Modifié!";
inline constexpr const char* ModifiedEnglish = "Modified!";
inline constexpr const char* OriginalFrench = "ORIGINE";
inline constexpr const char* OriginalEnglish = "ORIGINAL";
inline constexpr const char* ModifiedMaskHintFrench =
    "Masque d'origine modifié, pour avoir le masque d'origine avant gonflement, aller le sélectionner dans la "
    "liste des images";
inline constexpr const char* ModifiedMaskHintEnglish =
    "Original mask modified !, to have the original mask before inflation, select it from the list of images";

// The help box of the views pane.
inline constexpr const char* StoreHelpFrench =
    "Sauvegarde de l'image en cours, et en tant que bas de dessin pour les gonflement suivants (perte de "
    "l'image d'origine)";
inline constexpr const char* StoreHelpEnglish =
    "Saving the current image, and as a drawing bottom for subsequent expansions (loss of the original image).";
inline constexpr const char* CopyHelpFrench =
    "Sauvegarde de l'image en cours en tant que nouvelle image, ajout de l'image dans la liste";
inline constexpr const char* CopyHelpEnglish = "Save current image as new image, add image to list.";

// The lock state of the selected memo.
inline constexpr const char* MemoLockedState[] = {
    "Etat du MEMO : Verrouillé",
    " State of the MEMO: Locked ",
    " Stato del Memo: Chiuso ",
    " Staat der MITTEILUNG: Schloß ",
    " Estado del MEMORÁNDUM: Cerrado con llave ",
};
inline constexpr const char* MemoFreeState[] = {
    "Etat du MEMO : Libéré",
    " State of the MEMO: Free",
    " Stato del Memo: Liberato",
    " Staat der MITTEILUNG: Frei ",
    " Estado del MEMORÁNDUM: Gratuitamente ",
};

// A removal while the scenario being built holds images (French, English).
inline constexpr Box ScenarioRemovalWarningFrench = {
    "Supprimer un dessin rique de décaller l'ordre\nd'enregistrement des dessins dans le groupe \ndes déssins "
    "sélectionnés pour la création des GIF!\nCette action vous obligera à recréer ce groupe dessinn.",
    " Message de Couturaline "};
inline constexpr Box ScenarioRemovalWarningEnglish = {
    "Deleting a drawing risks shifting the order\nsaving drawings in group drawings selected\n for the creation "
    "of GIFs!\nThis action will force you to recreate this drawing group.",
    " Message of Couturaline "};

// Moving a memo to the trash, and deleting one.
inline constexpr const char* MoveToTrashQuestion[] = {
    "Etes vous sûre de vouloir déplacer ce MEMO\ndans la poubelle de ce projet ?",
    "Are you sure you want to move this MEMO \n in the trash of this project ?",
    "Sei sicuro di voler spostare questo MEMO? \n nella spazzatura di questo progetto ?",
    "Sind Sie sicher, dass Sie dieses MEMO verschieben möchten\nim Müll dieses Projekts ?",
    "Estás seguro de que deseas mover este MEMO? \nen la basura de este proyecto ?\n",
};
inline constexpr const char* DeleteMemoQuestion =
    "Are you sure you want to permanently delete\nthis drawing attached to this project ?";

// Deleting a removed memo for good.
inline constexpr const char* DeleteFromTrashQuestion[] = {
    "Etes vous sûre de vouloir supprimer ce MEMO définitivement\nde la poubelle de ce projet ?",
    "Are you sure you want to delete this MEMO permanently \n of the trash of this project ?",
    "Sei sicuro di voler eliminare questo MEMO in modo permanente \n della spazzatura di questo progetto ?",
    "Sind Sie sicher, dass Sie dieses MEMO dauerhaft löschen möchten \nvon dem Müll dieses Projekts ?",
    "Seguro que quieres borrar este MEMO permanentemente  n de la basura de este proyecto ?",
};

// The merge with twenty memos (French, English).
inline constexpr Box MergeLimitFrench = {
    "Le maximum de 20 images est atteint.\nVous pouvez supprimer ou fusionner des images pour en réduire le "
    "nombre.\nLes images supprimées vont dans la poubelle du projet, d'où elles peuvent être rappelées.",
    "Message de Couturaline "};
inline constexpr Box MergeLimitEnglish = {
    "The maximum of 20 images is reached.\nYou can delete or merge images to reduce their number.",
    "Message from Couturaline "};

// The merge question (French, English).
inline constexpr Box MergeQuestionFrench = {
    "Voulez vous vraiement fusionner ces images, en \nne conservant qu'une seule? \nSi oui, cette action peut "
    "prendre un certain temps \nselon le nombre d'image à fusionner.",
    "Message de Couturaline "};
inline constexpr Box MergeQuestionEnglish = {
    "Do you really want to merge these images, into  nkeeping only one? \nIf so, this action may take some time "
    "\ndepending on the number of images to be merged.",
    "Message from Couturaline "};

// The exchange of the page with a locked memo, and without a memo selected.
inline constexpr Box ExchangeLocked[] = {
    {"Ce MEMO est verrouillé!\n Veuillez le déverrouiller pour effectuer cette permutation. ",
     " Message de Couturaline "},
    {"This MEMO is locked! \n Please unlock it to do this permutation.", " Message of Couturaline "},
    {"Questo Memo è chiuso! \n Volete sbloccarlo per effettuare questa permuta.", " Messaggio di Couturaline "},
    {"Diese MITTEILUNG wird abgeschlossen! \n Schließen Sie es bitte auf, um diese Vertauschung zu machen.",
     " Mitteilung von Couturaline "},
    {"Este MEMORÁNDUM se cierra con llave! \n  Por favor ábralo para hacer esta permutación .",
     " mensaje de Couturaline "},
};
inline constexpr Box ExchangeWithoutSelection[] = {
    {"Vous devez sélectionner un MEMO dans l'historique\nsi MEMO déjà existante, pour effectuer une permutation!\n",
     "Information"},
    {"You must select on MEMO in the historic \n  so MEMO already existing, to do a permutation!\n", "Information"},
    {"Dovete selezionare un Memo nello storico \n  così Memo già esistente, per effettuare una permuta!\n",
     "Notizia"},
    {"Sie müssen auf MITTEILUNG im historischen auswählen\n  deshalb MITTEILUNG, die schon existiert, eine "
     "Vertauschung zu machen! \n ",
     " Informationen"},
    {"Usted debe seleccionar en el MEMORÁNDUM en el histórico\n  así MEMORÁNDUM que ya existe, para hacer una "
     "permutación! \n ",
     " Información"},
};

// A paste of a picture larger than the page: grow the page? (The page paste
// and the reception of a picture ask it.)
inline constexpr Box GrowPageQuestion[] = {
    {"l'image du presse papier est trop grande, voulez vous augmenter la taille de l'image en cours ?",
     "Message de COUTURALINE"},
    {" the picture of the presses paper is too big, want yourselves  to increase the size of the picture in "
     "progress ?",
     " Message of COUTURALINE "},
    {"l'immagine della stampa carta è troppo grande, vi volete aumentare la taglia dell'immagine in corso ?",
     " Messaggio di Couturaline "},
    {" das Bild des Pressen-Papieres ist zu groß, wollen Sie sichum die Größe des Bildes im Gange zu vergrößern?",
     " Mitteilung von COUTURALINE "},
    {" el cuadro del papel de las prensas es demasiado grande, quiera ustedes mismos para aumentar el tamaño del "
     "cuadro en marcha ?",
     " mensaje de COUTURALINE "},
};

// The page paste without a picture on the clipboard.
inline constexpr Box EmptyClipboardPage[] = {
    {"Le presse papier est vide ou son contenu est incompatible !\n", "Information de COUTURALINE"},
    {"The presses paper is empty or his content is incompatible! \n ", "Information of COUTURALINE"},
    {"La stampa carta è vuota o il suo contenuto è incompatibile! \n ", " Notizia di COUTURALINE"},
    {"Das Pressen-Papier ist leer, oder sein Inhalt ist unvereinbar! \n ", " Informationen von COUTURALINE"},
    {"El papel de las prensas está vacío o su volumen es incompatible! \n ", " Información de COUTURALINE"},
};

// The memo paste of a picture larger than the page: reduce it?
inline constexpr Box ReducePictureQuestion[] = {
    {"l'image du presse papier est trop grande, voulez vous la réduite au format de la taille de l'Ecran 470*650 ?",
     "Message de COUTURALINE"},
    {"The picture of the presses paper is too big, want yourselves the reduced to the format of the size of the "
     "screen 470*650 ?",
     " Message of COUTURALINE "},
    {"Stampa carta troppo grande, volete ingrandirvi l'immagine  per massimo la taglio dello schermo ?",
     " Messaggio di Couturaline "},
    {"Das Bild des Pressen-Papieres ist zu groß, wollen Sie sich die reduzierten zum Format von der Größe des "
     "Bildschirmes 470*650 ?",
     " Mitteilung von COUTURALINE "},
    {"El cuadro del papel de las prensas es demasiado grande, quiera ustedes mismos  el reducido al formato del "
     "tamaño de la pantalla 470*650 ?",
     " mensaje de COUTURALINE "},
};

// The memo paste without a picture on the clipboard.
inline constexpr Box EmptyClipboardMemo[] = {
    {"Le presse papier est vide, est trop volumineux ou incomptat!\n", "Information de COUTURALINE"},
    {"The clipboard is empty, too large or incompetent! \n ", "Information of COUTURALINE"},
    {"Gli appunti sono vuoti, troppo grandi o mancanti! \n ", " Notizia di COUTURALINE"},
    {"Die Zwischenablage ist leer, zu groß oder fehlt! \n ", " Informationen von COUTURALINE"},
    {"El portapapeles está vacío, es demasiado grande o falta! \n ", " Información de COUTURALINE"},
};

} // namespace memo_texts
