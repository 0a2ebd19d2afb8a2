#pragma once

#include "reports/frame/SettlementReport.h"

#include <QObject>
#include <QString>

class frmThanhLyBCMoRong;

/// The first engine's extended reports of one batch of the current enterprise and office (the
/// batch chosen by the three keys, set by the caller before the window shows), and the letter
/// about raw materials left negative. Each report member writes one workbook and hands it to the
/// user; its failures and empty results are told by the member itself.
class clsThanhLyBCMoRongForm : public QObject
{
    Q_OBJECT

public:
    explicit clsThanhLyBCMoRongForm(frmThanhLyBCMoRong *form);
    ~clsThanhLyBCMoRongForm() override;

    qint32 Key_LanThanhLyID = 0;
    qint16 Key_TrangThaiTL = 0; // held for the callers; read by no member
    qint32 Key_LAN_TL = 0;

    /// The batch of the three keys, of the current enterprise and office: what a report member
    /// hands its writer.
    DossierKey dossier() const;

    void InitForm();
    void LoadForm();
    void CloseForm();
    void DataChange();

    using Outcome = SettlementReport::Outcome;

    Outcome InBCNPLAM();
    Outcome InBCNPLAM_A();
    Outcome InBC17();
    Outcome InBC18();
    Outcome InBC19();
    Outcome InTKXTLByExcel();
    Outcome InCVNPLAM();
    Outcome InBCMR6();
    Outcome inBCMR6_EX();
    Outcome InBCMR7();
    Outcome InBCMR08();
    Outcome InBCMR09();
    Outcome InBCMR10(qint16 NPLorTK);
    Outcome InBCMR12();

    /// Runs the report member of that name, `NPLorTK` going to InBCMR10; Failed, reported, for
    /// a name that is no report member.
    Outcome run(const QString &member, qint16 NPLorTK = -1);
    /// Whether `run` knows the member.
    static bool has(const QString &member);

    bool initialised() const { return m_initialised; }
    bool changed() const { return m_changed; }

    /// "Class:clsThanhLyBCMoRongForm\Sub:<member>()\"
    static QString location(const QString &kind, const QString &member);
    /// The shared report frame's form of a report member (its location text named by `member`);
    /// the member adds its template, cells and message.
    static SettlementReport::Form reportForm(const QString &member);

private:
    frmThanhLyBCMoRong *m_form;
    QString m_sql; // the statement the running member opens
    bool m_initialised = false;
    bool m_changed = false;
};
