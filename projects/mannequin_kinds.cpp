// Mannequin kinds without a window.
#include "projects/mannequin_kinds.h"

namespace projects {

namespace {

int language(int languageId)
{
    return languageId >= 0 && languageId <= 4 ? languageId : 0;
}

int kindIndex(int kind)
{
    return kind >= 0 && kind <= 2 ? kind : 0;
}

} // namespace

QString mannequinKindLabel(int languageId, int kind)
{
    static const char* const labels[3][3] = {
        {"Mannequin (s) Homme (s)", "Mannequin (s) Femme (s)", "Mannequin (s) Enfant (s)"},
        {"Modello (s) Uomo (s)", "Modello (s) Donna (s)", "Modello (s) Bambino (s)"},
        {"Model (s) Man (s)", "Model (s) Woman (s)", "Model (s) Child (s)"},
    };
    const int row = language(languageId) == 0 ? 0 : language(languageId) == 2 ? 1 : 2;
    return QString::fromLatin1(labels[row][kindIndex(kind)]);
}

KindMessage mannequinCapacityMessage(int languageId, int kind, bool fromDialog)
{
    static const char* const texts[5][3] = {
        {"Le nombre maximum de 99 mannequins de type Homme est atteint !\n",
         "Le nombre maximum de 99 mannequins de type Femme est atteint !\n",
         "Le nombre maximum de 99 mannequins de type Enfant est atteint !\n"},
        {"The maximum of 99 models of type Man is reached!\n", "The maximum of 99 models of type Woman is reached!\n",
         "The maximum of 99 models of type Child is reached!\n"},
        {"Il massimo di 99 modelli di tipo Uomo è raggiunto!\n",
         "Il massimo di 99 modelli di tipo Donna è raggiunto!\n",
         "Il massimo di 99 modelli di tipo Bambino è raggiunto!\n"},
        {"Das Maximum von 99 Modellen vom Typ Mann ist erreicht!\n",
         "Das Maximum von 99 Modellen vom Typ Frau ist erreicht!\n",
         "Das Maximum von 99 Modellen vom Typ Kind ist erreicht!\n"},
        {"¡Se ha alcanzado el máximo de 99 modelos de tipo Hombre!\n",
         "¡Se ha alcanzado el máximo de 99 modelos de tipo Mujer!\n",
         "¡Se ha alcanzado el máximo de 99 modelos de tipo Niño!\n"},
    };
    const int l = language(languageId);
    const int k = kindIndex(kind);
    QString title = QStringLiteral("Information");
    if (l == 2)
        title = QStringLiteral(" Notizia");
    else if ((l == 3 || l == 4) && k == 2 && !fromDialog)
        title = QStringLiteral(" Information");
    return {QString::fromUtf8(texts[l][k]), title};
}

KindMessage mannequinSaveFailure(int languageId, const QString& reason)
{
    static const char* const texts[5][2] = {
        {"Le mannequin n'a pas pu être enregistré :\n", "Message de Couturaline"},
        {"The mannequin could not be saved:\n", "Message of Couturaline"},
        {"Non è stato possibile salvare il manichino:\n", "Messaggio di Couturaline"},
        {"Die Schneiderpuppe konnte nicht gespeichert werden:\n", "Nachricht von Couturaline"},
        {"No se ha podido guardar el maniquí:\n", "Mensaje de Couturaline"},
    };
    const int l = language(languageId);
    return {QString::fromUtf8(texts[l][0]) + reason, QString::fromUtf8(texts[l][1])};
}

int32_t mannequinNumberFromChooser(int32_t kind, int32_t code, int32_t current)
{
    switch (kind) {
    case 0:
        return code + 9;
    case 1:
        return code == 41 || code == 42 ? code : current;
    case 2:
        return code;
    default:
        return current;
    }
}

QString mannequinKindWord(int kind)
{
    static const char* const words[] = {"Homme", "Femme", "Enfant"};
    return QString::fromLatin1(words[kindIndex(kind)]);
}

QString newMannequinFileName(const QStringList& bankNames, int kind, const QString& kindWord)
{
    const int k = kindIndex(kind);
    int count = 0;
    for (const QString& name : bankNames)
        if (name.contains(kindWord))
            ++count;
    const int base = 100 * (k + 1);
    for (int number = base + count + 1; number < base + 100; ++number) {
        const QString name = mannequinKindWord(k) + QLatin1Char('_') + QString::number(number) + QStringLiteral(".BMP");
        bool taken = false;
        for (const QString& existing : bankNames)
            taken = taken || existing.compare(name, Qt::CaseInsensitive) == 0;
        if (!taken)
            return name;
    }
    return QString();
}

} // namespace projects
