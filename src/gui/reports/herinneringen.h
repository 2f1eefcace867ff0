#pragma once

#include "circulation/telaat.h"

#include <QDate>
#include <vector>

class FrmLijst;
class QWidget;

// The reminders of the overdue list, with the text of Data/Herinnering.txt (reports/telaatlijst.h).

// A letter a member, each on a page of its own, in a preview that prints and saves them as the lists
// do, with MAILEN beside it. A failure (the text cannot be read) shows the shared error box.
FrmLijst* ToonBrieven(const std::vector<TeLaat::Lid>& leden, const QDate& vandaag, QWidget* ouder);

// After a yes: one message a member with an e-mail address, each opened in the desktop's mail
// program; then a short summary names the members who have no (usable) address. Without a mail
// program it says so once and stops.
void MailHerinneringen(const std::vector<TeLaat::Lid>& leden, const QDate& vandaag, QWidget* ouder);
