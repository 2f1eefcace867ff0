#pragma once

#include <QString>
#include <functional>

class QWidget;

// Search and filter try three forms of criterion for a typed text t in column c:
//   1 "[c] like *t*" (contains), 2 "c like t" (numbers), 3 "c like #t#" (dates).
// Form 1 goes first; when it does not fit the column's type, form 2, then form 3; when all fail,
// a warning explains what to type. Afterwards the dialog carries on as if form 1 was applied.
namespace CriteriumKeten {

QString vorm1(const QString& kolom, const QString& tekst);

// Applies `pas` to the forms in turn. Throws Fout with FoutKolomNietGevonden for an unknown
// column, and passes on any failure other than a type mismatch of form 1.
void pasToe(QWidget* ouder, const QString& kolom, const QString& tekst,
            const std::function<void(const QString&)>& pas);

} // namespace CriteriumKeten
