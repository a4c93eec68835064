/*
 * Shows a message in a modal box with one OK button and returns once it is closed; input messages
 * carry the caller's caption and no icon, errors the application title and the critical icon.
 */
#include "QtMessageSink.h"
#include "QtTranslations.h"

#include "ErrorDisplay.h"

#include <QApplication>
#include <QMessageBox>

namespace zorvik {

namespace {

void showModalBox(QMessageBox::Icon icon, const QString& title, const QString& text)
{
    EnsureQtTranslations();
    QMessageBox box(icon, title, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

} // namespace

void QtMessageSink::showInputMessage(const QString& caption, const QString& text)
{
    showModalBox(QMessageBox::NoIcon, caption, text);
}

void QtMessageSink::showError(const QString& text)
{
    showModalBox(QMessageBox::Critical, QString::fromUtf8(kApplicationTitle), text);
}

} // namespace zorvik
