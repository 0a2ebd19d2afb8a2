#pragma once

#include "settlement/DossierRunHost.h"

#include <QDate>
#include <QList>
#include <QStringList>

// The dossier window as the operations see it.
class TestHost : public DossierRunHost
{
public:
    qint32 key = 0;
    qint32 number = 0;
    qint32 state = 0;
    int version = 1;
    qint32 carried = 0;
    QDate start = QDate(2024, 12, 31);
    bool small = false, noNegatives = false, noTax = false;
    QString info, stateText, message;
    QStringList stateTexts;
    QList<int> bar;
    int applied = 0;

    qint32 dossierKey() const override { return key; }
    qint32 dossierNumber() const override { return number; }
    void setDossierNumber(qint32 lanTL) override { number = lanTL; }
    qint32 loadedState() const override { return state; }
    void setLoadedState(qint32 value) override { state = value; }
    int engineVersion() const override { return version; }
    qint32 carriedOverAt() const override { return carried; }
    QDate startDateShown() const override { return start; }
    bool smallNorms() const override { return small; }
    bool skipNegativeMaterials() const override { return noNegatives; }
    bool exportProcessingNoTax() const override { return noTax; }
    void setRunInfo(const QString &text) override { info = text; }
    QString runInfo() const override { return info; }
    void setRunStateText(const QString &text) override
    {
        stateText = text;
        stateTexts << text;
    }
    void setProgress(int percent) override { bar << percent; }
    QString runMessage() const override { return message; }
    void setRunMessage(const QString &text) override { message = text; }
    void applyState() override { ++applied; }
    QWidget *window() const override { return nullptr; }
};
