/*
 * Runs the picture file dialog on a "description|pattern" filter string and turns that string into
 * the form Qt's dialogs read. KiesBestand settles folder, title and filter, passes the filter
 * through qtFilter and hands all three to the dialog. LaatsteMap carries the folder from one call
 * to the next and is written only after a file was chosen.
 */
#include "common/modfotobestand.h"

#include "services/filedialog.h"
#include "data/programmamap.h"

#include <QDir>
#include <QRegularExpression>

namespace modFotoBestand {

QString qtFilter(const QString& filter)
{
    QStringList delen = filter.split(QLatin1Char('|'));
    if (!delen.isEmpty() && delen.last().isEmpty())
        delen.removeLast();
    QStringList uit;
    // The description's own closing list is cut off because the patterns are appended again:
    // "Afbeeldingen(*.bmp;*.gif)" ends up as "Afbeeldingen (*.bmp *.BMP *.gif *.GIF)".
    static const QRegularExpression haakjes(QStringLiteral("\\s*\\([^)]*\\)\\s*$"));
    for (int i = 0; i + 1 < delen.size(); i += 2) {
        QString omschrijving = delen[i];
        omschrijving.remove(haakjes);
        QStringList patronen;
        for (const QString& p : delen[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString schoon = p.trimmed();
            if (schoon == QLatin1String("*.*")) {
                patronen << QStringLiteral("*");
                continue;
            }
            // Files from cameras and old disks carry upper-case extensions.
            patronen << schoon.toLower();
            if (schoon.toUpper() != schoon.toLower())
                patronen << schoon.toUpper();
        }
        uit << omschrijving.trimmed() + QStringLiteral(" (") + patronen.join(QLatin1Char(' ')) +
                   QLatin1Char(')');
    }
    return uit.join(QStringLiteral(";;"));
}

QString KiesBestand(QString& filter, QString& titel, QString& map)
{
    // A remembered folder wins over the caller's. The parameters are references, so the caller
    // sees each default filled in here.
    if (!LaatsteMap.isEmpty())
        map = LaatsteMap;
    if (map.isEmpty())
        map = ProgrammaMap::pad() + QLatin1Char('/');
    if (titel.isEmpty())
        titel = QStringLiteral("Openen bestand");
    if (!filter.endsWith(QLatin1Char('|')))
        filter += QLatin1Char('|');
    QString pad = FileDialog::openFile(EigenaarVenster, titel, map, qtFilter(filter)).trimmed();
    if (pad.isEmpty())
        return QString();
    pad = QDir::cleanPath(pad);
    const int schuine = pad.lastIndexOf(QLatin1Char('/'));
    if (schuine >= 0)
        LaatsteMap = pad.left(schuine);
    return pad;
}

} // namespace modFotoBestand
