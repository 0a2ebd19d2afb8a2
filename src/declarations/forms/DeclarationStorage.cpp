#include "DeclarationStorage.h"

#include "DeclarationFormWindow.h"
#include "ImportDeclarationMath.h"
#include "ImportDeclarationValues.h"
#include "ValueFitting.h"
#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "platform/data/LockWait.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/GrowingTextBox.h"
#include "platform/forms/NumberInput.h"

#include <QHash>
#include <QPlainTextEdit>
#include <optional>

namespace {

// Where each header column goes in the two procedures: the insert's and the update's number
// (0: the update does not take it).
const QHash<QString, std::pair<int, int>> &parameterPlaces()
{
    static const QHash<QString, std::pair<int, int>> places{
        {QStringLiteral("_XorN"), {1, 0}},
        {QStringLiteral("MA_LH"), {2, 2}},
        {QStringLiteral("MA_HQ"), {3, 3}},
        {QStringLiteral("NAMDK"), {4, 0}},
        {QStringLiteral("MA_DV"), {5, 5}},
        {QStringLiteral("MA_DVUT"), {6, 6}},
        {QStringLiteral("DV_DT"), {7, 7}},
        {QStringLiteral("MA_PTVT"), {8, 8}},
        {QStringLiteral("TEN_PTVT"), {9, 9}},
        {QStringLiteral("NGAYKH"), {10, 10}},
        {QStringLiteral("NGAYDEN"), {11, 11}},
        {QStringLiteral("VAN_DON"), {12, 12}},
        {QStringLiteral("MA_CK"), {13, 13}},
        {QStringLiteral("CANGNN"), {14, 14}},
        {QStringLiteral("SO_GP"), {15, 15}},
        {QStringLiteral("NGAY_GP"), {16, 16}},
        {QStringLiteral("NGAY_HHGP"), {17, 17}},
        {QStringLiteral("SO_HD"), {18, 18}},
        {QStringLiteral("TYGIA_USD"), {19, 19}},
        {QStringLiteral("NGAY_HD"), {20, 20}},
        {QStringLiteral("NGAY_HHHD"), {21, 21}},
        {QStringLiteral("NUOC_XK"), {22, 22}},
        {QStringLiteral("NUOC_NK"), {23, 23}},
        {QStringLiteral("MA_GH"), {24, 24}},
        {QStringLiteral("SOHANG"), {25, 25}},
        {QStringLiteral("MA_PTTT"), {26, 26}},
        {QStringLiteral("MA_NT"), {27, 27}},
        {QStringLiteral("TYGIA_VND"), {28, 28}},
        {QStringLiteral("LEPHI_HQ"), {29, 0}},
        {QStringLiteral("BL_LPHQ"), {30, 0}},
        {QStringLiteral("GIAYTO"), {31, 29}},
        {QStringLiteral("TENCH"), {32, 30}},
        {QStringLiteral("NGAY_KB"), {33, 0}},
        {QStringLiteral("PHI_BH"), {34, 31}},
        {QStringLiteral("PHI_VC"), {35, 32}},
        {QStringLiteral("NGAY_TH"), {36, 0}},
        {QStringLiteral("USER_TH"), {37, 0}},
        {QStringLiteral("TONGTGKB"), {38, 33}},
        {QStringLiteral("TONGTGTT"), {39, 34}},
        {QStringLiteral("TR_LUONG"), {40, 35}},
        {QStringLiteral("SO_KIEN"), {41, 36}},
        {QStringLiteral("SO_CONTAINER"), {42, 37}},
        {QStringLiteral("NGUOINHAP"), {43, 0}},
        {QStringLiteral("NGAYNHAP"), {44, 0}},
        {QStringLiteral("MA_DVKT"), {45, 38}},
        {QStringLiteral("NVPSINH"), {46, 0}},
        {QStringLiteral("SO_CONTAINER40"), {47, 39}},
        {QStringLiteral("KIEMHOANK"), {48, 0}},
        {QStringLiteral("SO_HDTM"), {49, 40}},
        {QStringLiteral("NGAY_HDTM"), {50, 41}},
        {QStringLiteral("NGAY_VANDON"), {51, 42}},
        {QStringLiteral("THUE"), {52, 43}},
        {QStringLiteral("SO_PLTK"), {53, 44}},
        {QStringLiteral("_TrangThai"), {54, 0}},
        {QStringLiteral("_Ten_DV_L1"), {55, 46}},
        {QStringLiteral("_Ten_DV_L2"), {56, 47}},
        {QStringLiteral("_Ten_DV_L3"), {57, 48}},
        {QStringLiteral("_DV_DT_L2"), {58, 49}},
        {QStringLiteral("_DV_DT_L3"), {59, 50}},
        {QStringLiteral("_TEN_DVUT"), {60, 51}},
        {QStringLiteral("_TEN_DVKT"), {61, 52}},
        {QStringLiteral("_TR_LUONG_Net"), {62, 53}},
    };
    return places;
}

const QString kHeaderTable = QStringLiteral("DTOKHAIMD");
const QString kHeaderKey = QStringLiteral("_DToKhaiMDID");

} // namespace

DeclarationStorage::DeclarationStorage(DeclarationFormController &controller)
    : c(controller)
{}

void DeclarationStorage::setParameter(Command &cmd, bool insert, const char *column, const QVariant &value)
{
    const QString name = QString::fromLatin1(column);
    const auto place = parameterPlaces().value(name);
    const int pos = insert ? place.first : place.second;
    if (pos > 0) {
        cmd.setValue(QLatin1Char('@') + name + QLatin1Char('_') + QString::number(pos), value);
    }
}

void DeclarationStorage::fillSharedParameters(Command &cmd, bool insert)
{
    using namespace ValueFitting;
    DeclarationFormWindow *w = c.form();
    const auto text = [w](const QWidget *box, int fit) {
        const QString value = w->text(box);
        QVariant fitted = GetValidData(value.isEmpty() ? QVariant() : QVariant(value), fit, -1, false);
        // Numbers travel as numbers, whatever way the clerk wrote them.
        if ((fit == NullableNumber || fit == Number) && !fitted.isNull()
            && fitted.typeId() == QMetaType::QString) {
            fitted = ImportDeclarationValues::number(fitted).value_or(0);
        }
        return fitted;
    };
    const auto date = [](const DateInput *box) { return GetValidData(box->value(), Date, 0, false); };
    const auto p
        = [&](const char *column, const QVariant &value) { setParameter(cmd, insert, column, value); };
    if (insert) {
        p("_XorN", c.m_direction.XorN);
        p("NAMDK", QVariant());
        p("LEPHI_HQ", QVariant());
        p("BL_LPHQ", QVariant());
        p("NGAY_KB", QVariant());
        p("NGAY_TH", QVariant());
        p("USER_TH", QVariant());
        p("NGUOINHAP", QVariant());
        p("NGAYNHAP", QVariant());
        p("NVPSINH", QVariant());
        p("KIEMHOANK", 1);
        p("_TrangThai", 0);
    } else {
        cmd.setValue(QStringLiteral("@_DToKhaiMDID_1"), c.key_ToKhaiID);
    }
    p("MA_LH", text(w->txtMA_LH, Text));
    p("MA_HQ", text(w->txtMa_HQ, Text));
    p("MA_DV", text(w->txtMA_DV, Text));
    p("MA_DVUT", text(w->txtMA_DVUT, Text));
    p("NGAYKH", QVariant());
    p("MA_CK", text(w->txtMa_CK, Text));
    p("SO_GP", text(w->txtSO_GP, Text));
    p("NGAY_GP", date(w->txtNGAY_GP));
    p("NGAY_HHGP", date(w->txtNGAY_HHGP));
    p("SO_HD", text(w->txtSO_HD, Text));
    p("TYGIA_USD", QVariant());
    p("NGAY_HD", date(w->txtNGAY_HD));
    p("NGAY_HHHD", date(w->txtNGAY_HHHD));
    p("MA_GH", GetValidData(w->cmbSDKGH->text(), Text, -1, false));
    p("SOHANG", 1);
    p("MA_PTTT", GetValidData(w->cmbSPTTT->text(), Text, -1, false));
    p("MA_NT", text(w->txtMA_NT, Text));
    p("TYGIA_VND", text(w->txtTYGIA_VND, Number));
    p("GIAYTO", text(w->txtGIAYTO, Text));
    p("TENCH", text(w->txtTENCH, Text));
    p("PHI_BH", text(w->txtPhiBH, NullableNumber));
    p("PHI_VC", text(w->txtPhiVC, NullableNumber));
    p("TONGTGKB", 1);
    p("TONGTGTT", insert ? QVariant() : QVariant(1));
    p("TR_LUONG", w->txtTR_LUONG_Gross->value());
    p("SO_KIEN", text(w->txtSO_KIEN, NullableNumber));
    p("SO_CONTAINER", text(w->txtSO_CONTAINER20, NullableNumber));
    p("MA_DVKT", text(w->txtMA_DVKT, Text));
    p("SO_CONTAINER40", text(w->txtSO_CONTAINER40, NullableNumber));
    p("SO_PLTK", 0);
    p("_Ten_DV_L1", text(w->txtTEN_DV_L1, Text));
    p("_Ten_DV_L2", QString(QLatin1String("")));
    p("_Ten_DV_L3", QString(QLatin1String("")));
    p("_DV_DT_L2", text(w->txtDV_DT_L2, Text));
    p("_DV_DT_L3", QString(QLatin1String("")));
    p("_TEN_DVUT", text(w->txtTEN_DVUT, Text));
    p("_TEN_DVKT", text(w->txtTEN_DVKT, Text));
    p("_TR_LUONG_Net", GetValidData(w->txtTR_LUONG_Net->value(), NullableNumber, 0, false));
}

RowsAsRead::Selection DeclarationStorage::savedHeader(const QVariant &key) const
{
    QStringList columns;
    for (auto it = parameterPlaces().cbegin(); it != parameterPlaces().cend(); ++it) {
        if (it.value().second > 0) {
            columns << it.key();
        }
    }
    // One order, so that a read and a check name the same columns.
    columns.sort(Qt::CaseInsensitive);
    return {kHeaderTable,
            {kHeaderKey},
            {key},
            columns + DeclarationFormController::attachedDocumentColumns() + c.completedColumns(),
            {}};
}

RowsAsRead DeclarationStorage::headerAsRead(const Recordset &row) const
{
    return RowsAsRead::of(row, savedHeader(row.value(kHeaderKey)));
}

void DeclarationStorage::checkHeaderAsRead() const
{
    if (c.m_headerAsRead.isOf({c.key_ToKhaiID})) {
        c.m_headerAsRead.check(gConn());
    }
}

void DeclarationStorage::execute(const QString &sql, const QVariantList &params, const QString &operation)
{
    c.m_sql = sql;
    if (!gConn().execute(sql, params)) {
        throw gConn().lastError(operation);
    }
}

bool DeclarationStorage::storeDeclaration(bool insert)
{
    const qint32 previousKey = c.key_ToKhaiID;
    const QStringList stamped = c.stampedFields();
    // What storing stamps on the lines, to put back when the transaction is rolled back.
    QList<std::pair<int, QVariantList>> before;
    if (c.oRsDHangMDDK && c.oRsDHangMDDK->recordCount() > 0) {
        const RecordsetPtr walk = c.oRsDHangMDDK->clone();
        for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
            QVariantList values;
            for (const QString &field : stamped) {
                values.append(walk->value(field));
            }
            before.append({walk->bookmark(), values});
        }
    }
    try {
        // A lock another workstation holds past the time-out is told with who holds it.
        const LockWatch watch(gConn());
        Transaction transaction(gConn());
        if (!transaction.isActive()) {
            throw gConn().lastError(QStringLiteral("Ghi tê khai"));
        }
        if (!insert) {
            checkHeaderAsRead();
        }
        const std::unique_ptr<Command> cmd = CreateCommand(
            insert ? QStringLiteral("insert_DTOKHAIMD_2") : QStringLiteral("update_DTOKHAIMD_2"), true);
        fillSharedParameters(*cmd, insert);
        c.fillHeaderParameters(*cmd, insert);
        c.m_sql = cmd->commandText();
        cmd->execute();
        if (insert) {
            const QVariant id = cmd->value(QStringLiteral("@ID"));
            if (id.isNull() || id.toInt() <= 0) {
                throw Error(ErrorNumber::DatabaseFailure, QStringLiteral("insert_DTOKHAIMD_2"),
                            QStringLiteral("The procedure gave no key for the new declaration."));
            }
            c.key_ToKhaiID = id.toInt();
        }
        const QVariant key = c.key_ToKhaiID;

        // Attached documents
        const QStringList documents = c.attachedDocuments();
        QStringList sets;
        QVariantList values;
        for (qsizetype i = 0; i < documents.size(); ++i) {
            sets << DeclarationFormController::attachedDocumentColumns().at(i) + QStringLiteral(" = ?");
            // An empty value is written as one blank, as the message builders expect.
            values << (documents.at(i).isEmpty() ? QStringLiteral(" ") : documents.at(i));
        }
        execute(QStringLiteral("UPDATE DTOKHAIMD SET ") + sets.join(QStringLiteral(", "))
                    + QStringLiteral(" WHERE _DToKhaiMDID = ?"),
                values << key, QStringLiteral("Ghi chøng tõ kÌm theo"));

        // The customs key the lines of a stored declaration carry.
        QString sSOTK, sNamDK, sMa_HQ, sMa_LH;
        if (!insert) {
            c.m_sql
                = QStringLiteral("SELECT SOTK, NAMDK, MA_HQ, MA_LH FROM DTOKHAIMD WHERE _DToKhaiMDID = ?");
            std::optional<QSqlQuery> q = gConn().select(c.m_sql, {key});
            if (!q) {
                throw gConn().lastError(QStringLiteral("ReLoadKeyTK"));
            }
            if (q->next()) {
                sSOTK = q->value(0).isNull() ? QStringLiteral("0") : q->value(0).toString();
                sNamDK = q->value(1).isNull() ? QStringLiteral("0") : q->value(1).toString();
                sMa_HQ = DeclarationFormController::textOf(q->value(2));
                sMa_LH = DeclarationFormController::textOf(q->value(3));
            }
        }
        if (c.oRsDHangMDDK && c.oRsDHangMDDK->recordCount() > 0) {
            const RecordsetPtr walk = c.oRsDHangMDDK->clone();
            for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
                walk->setValue(QStringLiteral("_DToKhaiMDID"), key);
                if (!insert) {
                    if (sSOTK.toDouble() > 0) {
                        walk->setValue(QStringLiteral("SOTK"), sSOTK.toInt());
                    }
                    if (sNamDK.toDouble() > 0) {
                        walk->setValue(QStringLiteral("NAMDK"), sNamDK.toInt());
                    }
                    if (!sMa_HQ.isEmpty()) {
                        walk->setValue(QStringLiteral("MA_HQ"), sMa_HQ);
                    }
                    if (!sMa_LH.isEmpty()) {
                        walk->setValue(QStringLiteral("MA_LH"), sMa_LH);
                    }
                }
                c.stampLine(*walk, key);
                if (ImportDeclarationMath::needsMaPhu(walk->value(QStringLiteral("MA_PHU")))) {
                    walk->setValue(QStringLiteral("MA_PHU"),
                                   clsToKhaiPro::takeSubCode(gConn(), c.key_ToKhaiID));
                }
            }
        }
        c.completeHeader(key);
        // The lines go last: once written, the set takes them as stored.
        if (c.oRsDHangMDDK) {
            c.m_sql = QStringLiteral("UpdateBatch DHANGMDDK");
            c.oRsDHangMDDK->updateBatch();
        }
        // What is stored now is what the next save of this window starts from.
        RowsAsRead stored = RowsAsRead::read(gConn(), savedHeader(key));
        if (!transaction.commit()) {
            throw gConn().lastError(QStringLiteral("Ghi tê khai"));
        }
        c.m_headerAsRead = std::move(stored);
        c.m_loading = true;
        c.form()->setText(c.form()->txtSoTT, QString::number(c.key_ToKhaiID));
        c.showStored();
        c.m_loading = false;
        return true;
    } catch (...) {
        c.key_ToKhaiID = previousKey;
        if (c.oRsDHangMDDK) {
            try {
                for (const auto &[bookmark, values] : before) {
                    if (!c.oRsDHangMDDK->hasBookmark(bookmark)) {
                        continue;
                    }
                    for (qsizetype i = 0; i < stamped.size(); ++i) {
                        const int field = c.oRsDHangMDDK->fieldIndex(stamped.at(i));
                        if (c.oRsDHangMDDK->valueAt(bookmark, field) != values.at(i)) {
                            c.oRsDHangMDDK->setValueAt(bookmark, field, values.at(i));
                        }
                    }
                }
            } catch (...) {
                // The failure being reported is the one that counts.
            }
        }
        c.m_loading = false;
        const QString location = c.location("Sub", c.storeMember(insert));
        ReportCurrentError(location);
        return false;
    }
}

bool DeclarationStorage::deleteStored(qint32 key)
{
    const QString operation = QStringLiteral("Xo¸ tê khai");
    Connection &connection = gConn();
    const auto run = [&](const QString &sql, const QVariantList &params) {
        Global::state().gsLastSQL = sql;
        if (!connection.execute(sql, params)) {
            throw connection.lastError(operation);
        }
    };
    // A declaration goes with all its lines or not at all.
    Transaction transaction(connection);
    if (!transaction.isActive()) {
        throw connection.lastError(operation);
    }
    // Read inside the transaction, so the lines go by the key stored now; a failure is the
    // caller's to report once all is undone.
    const QString read = QStringLiteral(
        "SELECT SOTK, MA_LH, MA_HQ, NAMDK FROM DTOKHAIMD WHERE _DToKhaiMDID = ? AND MA_DV = ?");
    Global::state().gsLastSQL = read;
    const RecordsetPtr header
        = Recordset::open(connection, read, {key, Global::state().Key_MADNCurr.trimmed()});
    if (header->recordCount() == 0) {
        return false;
    }
    header->moveFirst();
    // Without a number or a year the declaration never reached customs: lines of the later
    // stages under number 0 or year 0 are none of its own.
    if (!header->isNull(QStringLiteral("SOTK")) && !header->isNull(QStringLiteral("NAMDK"))) {
        const QVariantList customsKey{
            header->value(QStringLiteral("SOTK")).toInt(),
            DeclarationFormController::textOf(header->value(QStringLiteral("MA_LH"))),
            DeclarationFormController::textOf(header->value(QStringLiteral("MA_HQ"))),
            header->value(QStringLiteral("NAMDK")).toInt()};
        for (const char *table : {"DHANGMDDC_CT", "DHANGMDDC", "DDIEUCHINH", "DHANGMDTH", "DHANGMDKH"}) {
            run(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table)
                    + QStringLiteral(" WHERE SOTK = ? AND MA_LH = ? AND MA_HQ = ? AND NAMDK = ?"),
                customsKey);
        }
    }
    run(QStringLiteral("DELETE FROM DHANGMDDK WHERE _DToKhaiMDID = ?"), {key});
    run(QStringLiteral("DELETE FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"), {key});
    if (!transaction.commit()) {
        throw connection.lastError(operation);
    }
    return true;
}
