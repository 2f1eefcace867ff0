// Stub until the editor lands.
#include "catalogue/frmboekenrecord.h"

// Modal, so the program's other windows take no input while it is open.
FrmBoekenRecord::FrmBoekenRecord(bool, const QString&, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBoekenRecord"));
    setModal(true);
}

void FrmBoekenRecord::vulUit(const Recordset&) {}
