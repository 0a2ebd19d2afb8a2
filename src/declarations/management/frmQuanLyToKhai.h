#pragma once

#include "ClsQuanLyToKhaiForm.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"

#include <QHash>
#include <source_location>

class DataGrid;
class DateInput;
class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;

/// "Qu¶n lý tê khai": the current enterprise's declarations and catalogue declaration lists by
/// kind and state, in a tree on the left and one of two list panels on the right. A child window
/// of the main window, opened maximised; every event goes to objForm.
class frmQuanLyToKhai : public FormBase
{
    Q_OBJECT

public:
    /// The catalogue windows' reply buttons open this window (the management's install()).
    static void installLinks();

    explicit frmQuanLyToKhai(QWidget *parent = nullptr);
    ~frmQuanLyToKhai() override;

    Lazy<ClsQuanLyToKhaiForm> objForm;

    /// Shows the one window (the menu and the catalogue windows' reply button).
    static void open();

    /// The splitter position in twips, clamped to 200..6500 in place; the tree takes that width.
    void SizeControls(int &position);
    /// The node whose list was asked for last (the root after loading).
    QString rememberedNode() const { return m_remembered; }
    /// A click on the node of that key, as the user makes it; false when there is no such node.
    bool clickNode(const QString &key);

    QTreeWidget *tvLoaiToKhai() const { return m_tree; }
    /// The node of a key, nullptr when the tree has none.
    QTreeWidgetItem *node(const QString &key) const;
    DataGrid *TDBGridListTK() const { return m_grid; }
    DataGrid *grdNSD() const { return m_gridNSD; }
    QLineEdit *txtSoHSTK() const { return m_dossier; }
    DateInput *txtTu_ngay() const { return m_from; }
    DateInput *txtDen_ngay() const { return m_to; }
    QProgressBar *PrgBar() const { return m_dung.bar; }
    QProgressBar *progressNSD() const { return m_dungNSD.bar; }
    QSplitter *splitter() const { return m_splitter; }

    // The declaration panel.
    QWidget *fraDanhSachToKhai() const { return m_fraDanhSachToKhai; }
    QWidget *fraTinhNang() const { return m_fraTinhNang; }
    QWidget *fraButon() const { return m_fraButon; }
    QWidget *fraLabel() const { return m_fraLabel; }
    QWidget *fraDung() const { return m_dung.frame; }
    QCheckBox *chkChonAll() const { return m_chkChonAll; }
    QCheckBox *chkAuto() const { return m_chkAuto; }
    QAbstractButton *cmdThietLapTuDong() const { return m_cmdThietLapTuDong; }
    QAbstractButton *cmdLayPhanHoi() const { return m_cmdLayPhanHoi; }
    QAbstractButton *cmdKhaiBaoDanhSachToKhai() const { return m_cmdKhaiBaoDanhSachToKhai; }
    QAbstractButton *cmdInSoTN() const { return m_cmdInSoTN; }
    QAbstractButton *cmdLayPhanHoiToKhai() const { return m_cmdLayPhanHoiToKhai; }
    QAbstractButton *cmdChiTiet() const { return m_cmdChiTiet; }
    QLabel *lblSoToKhai() const { return m_lblSoToKhai; }
    QLabel *lblSTT() const { return m_dung.number; }
    QLabel *lblSoTK() const { return m_dung.value; }
    QLabel *lblResultToKhai() const { return m_dung.result; }
    // The catalogue-list panel.
    QWidget *fraDanhSachNSD() const { return m_fraDanhSachNSD; }
    QWidget *fraTinhNangNSD() const { return m_fraTinhNangNSD; }
    QWidget *fraButton_NSD() const { return m_fraButton_NSD; }
    QWidget *frmLabel_NSD() const { return m_frmLabel_NSD; }
    QWidget *fraDungNSD() const { return m_dungNSD.frame; }
    QCheckBox *chkChonAllNSD() const { return m_chkChonAllNSD; }
    QCheckBox *chkAutoNSD() const { return m_chkAutoNSD; }
    QAbstractButton *cmdThietLapTuDongNSD() const { return m_cmdThietLapTuDongNSD; }
    QAbstractButton *cmdChuyenTrangThai_NSD() const { return m_cmdChuyenTrangThai_NSD; }
    QAbstractButton *cmdLayPhanHoi_NSD() const { return m_cmdLayPhanHoi_NSD; }
    QAbstractButton *cmdChiTiet_NSD() const { return m_cmdChiTiet_NSD; }
    QLabel *lblSOLUONG() const { return m_lblSOLUONG; }
    QLabel *lblSoKB() const { return m_dungNSD.number; }
    QLabel *lblSoTN() const { return m_dungNSD.value; }
    QLabel *lblResultNSD() const { return m_dungNSD.result; }

    // Controls by name, for the tests; a name the window does not have is logged with the
    // caller's place and gives nullptr.
    QAbstractButton *button(const QString &name,
                            std::source_location where = std::source_location::current()) const;
    QCheckBox *check(const QString &name, std::source_location where = std::source_location::current()) const;
    QLabel *label(const QString &name, std::source_location where = std::source_location::current()) const;
    QWidget *frame(const QString &name, std::source_location where = std::source_location::current()) const;

protected:
    void loadForm() override;
    bool queryUnload() override;
    void unloadForm() override;
    void keyDown(QKeyEvent *event) override;

private:
    void buildWindow();
    void connectEvents();
    QWidget *buildDeclarationBar();
    QWidget *buildDeclarationList();
    QWidget *buildCatalogueList();
    /// The frame a list panel shows while it talks to customs.
    struct ProgressFrame
    {
        QWidget *frame = nullptr;
        QProgressBar *bar = nullptr;
        QLabel *number = nullptr;
        QLabel *value = nullptr;
        QLabel *result = nullptr;
        QPushButton *stop = nullptr;
    };
    ProgressFrame buildProgress(const QString &name, const QString &stop, const QString &numberCaption,
                                const QString &valueCaption, const QString &numberLabel,
                                const QString &valueLabel, const QString &resultLabel);
    QPushButton *addButton(QWidget *parent, const QString &name, const QString &caption,
                           const QString &tip = {});
    QCheckBox *addCheck(QWidget *parent, const QString &name, const QString &caption,
                        const QString &tip = {});
    QLabel *addLabel(QWidget *parent, const QString &name, const QString &caption);
    QWidget *addFrame(QWidget *frame, const QString &name);
    void filterChanged();

    QTreeWidget *m_tree = nullptr;
    QSplitter *m_splitter = nullptr;
    DataGrid *m_grid = nullptr;
    DataGrid *m_gridNSD = nullptr;
    QLineEdit *m_dossier = nullptr;
    DateInput *m_from = nullptr;
    DateInput *m_to = nullptr;
    QHash<QString, QAbstractButton *> m_buttons;
    QHash<QString, QCheckBox *> m_checks;
    QHash<QString, QLabel *> m_labels;
    QHash<QString, QWidget *> m_frames;
    QString m_remembered;
    ProgressFrame m_dung;    // fraDung: PrgBar, lblSTT, lblSoTK, lblResultToKhai, cmdDung
    ProgressFrame m_dungNSD; // fraDungNSD: PrgbarNSD, lblSoKB, lblSoTN, lblResultNSD, cmdDungNSD

    QWidget *m_fraDanhSachToKhai = nullptr;
    QWidget *m_fraTinhNang = nullptr;
    QWidget *m_fraButon = nullptr;
    QWidget *m_fraLabel = nullptr;
    QCheckBox *m_chkChonAll = nullptr;
    QCheckBox *m_chkAuto = nullptr;
    QPushButton *m_cmdTrongNgay = nullptr;
    QPushButton *m_cmdThietLapTuDong = nullptr;
    QPushButton *m_cmdLayPhanHoi = nullptr;
    QPushButton *m_cmdKhaiBaoDanhSachToKhai = nullptr;
    QPushButton *m_cmdInSoTN = nullptr;
    QPushButton *m_cmdLayPhanHoiToKhai = nullptr;
    QPushButton *m_cmdChiTiet = nullptr;
    QPushButton *m_cmDDong = nullptr;
    QLabel *m_lblSoToKhai = nullptr;
    QWidget *m_fraDanhSachNSD = nullptr;
    QWidget *m_fraTinhNangNSD = nullptr;
    QWidget *m_fraButton_NSD = nullptr;
    QWidget *m_frmLabel_NSD = nullptr;
    QCheckBox *m_chkChonAllNSD = nullptr;
    QCheckBox *m_chkAutoNSD = nullptr;
    QPushButton *m_cmdThietLapTuDongNSD = nullptr;
    QPushButton *m_cmdChuyenTrangThai_NSD = nullptr;
    QPushButton *m_cmdLayPhanHoi_NSD = nullptr;
    QPushButton *m_cmdChiTiet_NSD = nullptr;
    QPushButton *m_cmdDong_NSD = nullptr;
    QLabel *m_lblSOLUONG = nullptr;
};
