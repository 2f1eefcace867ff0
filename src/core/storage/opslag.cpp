#include "storage/opslag.h"

namespace {

// A date that is not valid is stored empty.
QVariant datumOfLeeg(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

} // namespace

Kolomwaarden kolomwaarden(const ItemGegevens& item)
{
    Kolomwaarden k{
        {QStringLiteral("Nummer"), item.nummer},     {QStringLiteral("Titel"), item.titel},
        {QStringLiteral("Aard"), item.aard},         {QStringLiteral("Auteur"), item.auteur},
        {QStringLiteral("Uitgever"), item.uitgever}, {QStringLiteral("Genre"), item.genre},
        {QStringLiteral("Prijs"), item.prijs},       {QStringLiteral("ISBN"), item.isbn},
        {QStringLiteral("Taal"), item.taal},         {QStringLiteral("Doelgroep"), item.doelgroep},
    };
    if (item.uitgever2)
        k.emplace_back(QStringLiteral("Uitgever2"), *item.uitgever2);
    k.emplace_back(QStringLiteral("Jaargang"), item.jaargang);
    k.emplace_back(QStringLiteral("Aantal"), item.aantal);
    k.emplace_back(QStringLiteral("InvoerDatum"), datumOfLeeg(item.invoerDatum));
    return k;
}
