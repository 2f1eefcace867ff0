#pragma once

#include <QString>
#include <exception>

class QWidget;
class Fout;
struct Weigering;

// The shared error box: "Fout nummer : " + number, a line break, the description. Number 0 shows nothing.
void ToonFoutmelding(int nummer, const QString& omschrijving);
void ToonFoutmelding(const Fout& fout);
void ToonFoutmelding(const std::exception& fout); // a failure that has no number of its own
void ToonFoutmelding(const Weigering& weigering); // an engine's refusal, with its number

// Selects the whole text of a wrong entry and gives it a cyan background.
void MarkeerVeld(QWidget* veld);
