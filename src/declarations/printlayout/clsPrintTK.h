#pragma once

#include "platform/data/Recordset.h"
#include "platform/xml/XmlDocument.h"

#include <QHash>
#include <QList>
#include <QString>
#include <cstdint>
#include <memory>

class Printer;

/// Prints a declaration form on the printer from an XML layout, with its goods appendix on the
/// printer or through the report files.
///
/// The layout document holds one element per box of the form under ROOT, its attributes the
/// box's place (X, Y in millimetres), width (CutWidth), font (FontName, FontSize, Bold, Italic)
/// and spacing (Space for boxed codes, SpaceH between goods lines), its text the value printed.
class clsPrintTK
{
public:
    clsPrintTK();
    ~clsPrintTK();

    /// True: the appendix pages print one after another without asking.
    void TypePrint(bool bValue);
    /// True: the user chooses the printer's settings; false: A4 portrait is enforced.
    void SetupPrinter(bool bValue);
    /// The layout document; the class keeps the caller's document, not a copy.
    void DOMConfigPrintTK(const XmlDocument &oValue);
    /// True: the tax boxes and tax columns are printed.
    bool IsInThue = false;

    // The print run
    void Print_Tokhai(qint32 ToKhaiXNK, bool isKD);

    // The appendices through the report files
    /// The declaration being printed, set by the caller, for the appendix viewers.
    qint32 ToKhaiID = 0;
    RecordsetPtr GetRsPhuLucHHXuat(qint32 ToKhaiID, const QString &TT);
    RecordsetPtr GetRsPhuLucHHNhap(qint32 ToKhaiID, const QString &TT);
    void InPhuLucHHNhap();
    void InPhuLucHHXuat();

private:
    friend class PrintLayoutTest;

    /// A new, empty print list (document element "root").
    static XmlDocument CreatePrintDOM();
    /// The text of the first element at the path, or of its attribute; the empty text (after
    /// the failure report) when either is missing.
    QString GetDataNode(const QString &path, const QString &attributeName);
    /// The print item of a box (fieldMode) or goods line column at index n; a null node (after
    /// the failure report) when it cannot be built.
    XmlNode GetNodeToPrinter(const QString &path, qint32 n, bool fieldMode, const QString &text);
    /// Prints one item, cutting a text too wide for its box into centred lines.
    void PrintNode(const XmlNode &item);
    /// False when there is no printer (after telling the user) or the user cancelled its settings.
    bool preparePrinter();
    /// The printer of this run, on the device in use.
    Printer &printer();

    /// A whole number from a layout or print item text: rounded halves to even, raising an
    /// error for a text that is no number or lies outside [low, high].
    static qint32 wholeNumber(const QString &text, qint32 low = INT32_MIN, qint32 high = INT32_MAX);
    /// Logs and reports the failure being handled (call inside a catch block) under the class's
    /// own number.
    /// The text without leading and trailing spaces (spaces only, as the layout pads them).
    static QString trimSpaces(const QString &text);
    static void reportFailure(const QString &object, const QString &procedure, const QString &number);

    // The print run's steps
    void addItem(XmlDocument &list, const QString &path, qint32 n, bool fieldMode);
    void addBox(XmlDocument &list, const QString &path);
    void addBoxedCode(XmlDocument &list, const QString &path);
    void addLineColumns(XmlDocument &list, const QString &prefix, qint32 line, bool appendix);
    void printPage(XmlDocument &list, bool mainSheet);
    qint32 lineCount(const QString &path);
    qint32 appendixCount();
    void printImportAppendix(qint32 lines);
    void printExportAppendix(qint32 lines);

    bool m_typePrint = false;
    bool m_setupPrinter = false;
    XmlDocument m_layout;
    QString m_soPhuLuc;
    XmlNode m_root;
    /// The elements of each goods line column, read once a run: a long appendix stays linear.
    QHash<QString, QList<XmlNode>> m_lineNodes;
    bool m_exportSheet = false;
    std::unique_ptr<Printer> m_printer;
};
