/*
 * Builds the QApplication before StartLendix runs and returns its result as exit code.
 */
#include "shell/opstarten.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    return StartLendix(app);
}
