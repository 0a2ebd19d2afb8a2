#include "DeclarationFormExchange.h"

#include "DeclarationFormWindow.h"
#include "DeclarationMessageCall.h"
#include "DeclarationReplies.h"
#include "ExportDeclarationLinks.h"
#include "ImportDeclarationLinks.h"
#include "clsToKhaiNhapForm.h"
#include "clsToKhaiXuatForm.h"
#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/ExchangeGuards.h"
#include "common/Global.h"
#include "common/NameLookups.h"
#include "common/TablePro.h"
#include "exchange/ToKhaiPro.h"
#include "exchange/Transport.h"
#include "exchange/conversation/CustomsConversation.h"
#include "exchange/frmHoiDeTiepTuc1.h"
#include "exchange/frmVAN_ShowKQ.h"
#include "platform/core/Error.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/StandardMessages.h"
#include "platform/grid/DataGrid.h"
#include "platform/xml/XmlDocument.h"

#include <QDate>
#include <QLineEdit>
#include <QTabWidget>

namespace R = DeclarationReplies;

namespace {

const QChar kCR(13);
const QString kCRLF = QStringLiteral("\r\n");

/// A reply that arrives when the declaration is no longer in the state its command was sent
/// from is not applied: a late reply never moves a declaration back.
QString lateReplyText()
{
    return QStringLiteral("Tr¹ng th¸i tê khai ®· thay ®æi, ph¶n håi nµy kh«ng ®­îc cËp nhËt vµo tê khai.");
}

} // namespace

QString DeclarationFormExchange::exchangeLocation(const char *kind, const char *member) const
{
    const QString side = c.m_direction.XorN == u"X" ? QStringLiteral("clsKhaiBaoTKXForm")
                                                    : QStringLiteral("clsKhaiBaoTKNForm");
    return QStringLiteral("Class:") + side + QLatin1Char('\\') + QString::fromLatin1(kind) + QLatin1Char(':')
           + QString::fromLatin1(member) + QStringLiteral("()\\");
}

DeclarationFormExchange::DeclarationFormExchange(DeclarationFormController &controller)
    : c(controller)
{}

// --- Commands ---------------------------------------------------------------------------------

void DeclarationFormExchange::KhaiBaoCommand()
{
    currentExchangeModel() == ExchangeModel::Direct ? DangKy() : KDT_DangKy();
}

void DeclarationFormExchange::HuyKBCommand()
{
    currentExchangeModel() == ExchangeModel::Direct ? Huy() : KDT_HuyKB();
}

void DeclarationFormExchange::XNKBCommand()
{
    currentExchangeModel() == ExchangeModel::Direct ? XNKB() : KDT_LayPhanHoi_TuHQ();
}

bool DeclarationFormExchange::savedAndUnchanged()
{
    if (c.key_ToKhaiID != 0 && !c.isDataChanged) {
        return true;
    }
    StandardMessages::notice(QStringLiteral("D÷ liÖu ®· thay ®æi, h·y ghi tr­íc khi khai b¸o"));
    return false;
}

QString DeclarationFormExchange::standardRegistrationMessage(ExchangeModel model) const
{
    return buildDeclarationMessageText(DeclarationMessageKind::Registration, c.m_direction.XorN == u"X",
                                       model, c.key_ToKhaiID);
}

void DeclarationFormExchange::DangKy()
{
    directSend(DeclarationMessageKind::Registration, "DangKy");
}

void DeclarationFormExchange::Huy()
{
    directSend(DeclarationMessageKind::Cancellation, "Huy");
}

void DeclarationFormExchange::XNKB()
{
    directSend(DeclarationMessageKind::StatusQuery, "XNKB");
}

void DeclarationFormExchange::directSend(DeclarationMessageKind kind, const char *member)
{
    if (kind == DeclarationMessageKind::Registration && (!savedAndUnchanged() || !IsToKhaiCoHang())) {
        return;
    }
    CustomsConversation::direct(
        exchangeLocation("Sub", member),
        [&] {
            // A message that could not be built has been reported by its builder and is not sent.
            return kind == DeclarationMessageKind::Registration
                       ? c.registrationMessage(ExchangeModel::Direct)
                       : buildDeclarationMessageText(kind, c.m_direction.XorN == u"X", ExchangeModel::Direct,
                                                     c.key_ToKhaiID);
        },
        [&](const XmlDocument &reply) {
            switch (kind) {
            case DeclarationMessageKind::Registration:
                XuLy_KQ_DangKy(reply);
                break;
            case DeclarationMessageKind::Cancellation:
                XuLy_KQ_Huy(reply);
                break;
            case DeclarationMessageKind::StatusQuery:
                XuLy_KQ_XNKB(reply);
                break;
            }
        });
}

void DeclarationFormExchange::KDT_DangKy()
{
    queueSend(DeclarationMessageKind::Registration, "KDT_DangKy");
}

void DeclarationFormExchange::KDT_HuyKB()
{
    queueSend(DeclarationMessageKind::Cancellation, "KDT_HuyKB");
}

void DeclarationFormExchange::KDT_XNKB()
{
    queueSend(DeclarationMessageKind::StatusQuery, "KDT_XNKB");
}

void DeclarationFormExchange::queueSend(DeclarationMessageKind kind, const char *member)
{
    CustomsConversation::guard(exchangeLocation("Sub", member), [&] {
        if (kind == DeclarationMessageKind::Registration) {
            if (!savedAndUnchanged() || !IsToKhaiCoHang()) {
                return;
            }
            GetHQCurr(c.key_ToKhaiID);
            if (checkTK_TQDT(QString::number(c.key_ToKhaiID)) || !c.IsHS8()) {
                return;
            }
            SetMouseWait();
        } else {
            if (kind == DeclarationMessageKind::Cancellation
                && checkTK_TQDT(QString::number(c.key_ToKhaiID))) {
                return;
            }
            SetMouseWait();
            GetHQCurr(c.key_ToKhaiID);
        }
        CustomsConversation talk = conversation();
        talk.build = [&] {
            return kind == DeclarationMessageKind::Registration
                       ? c.registrationMessage(ExchangeModel::Queue)
                       : buildDeclarationMessageText(kind, c.m_direction.XorN == u"X", ExchangeModel::Queue,
                                                     c.key_ToKhaiID);
        };
        talk.function = kind == DeclarationMessageKind::Registration   ? 1
                        : kind == DeclarationMessageKind::Cancellation ? 2
                                                                       : 3;
        talk.checkOffice = kind == DeclarationMessageKind::Registration;
        talk.record = [&](const QString &reference) {
            ExecuteSQL(QStringLiteral("UPDATE DTOKHAIMD SET KDT_REFERENCES = ?, KDT_WAITING = 'Yes', "
                                      "KDT_LASTINFO = ? WHERE _DToKhaiMDID = ?"),
                       {reference, R::waitingText(), c.key_ToKhaiID});
            m_waiting = QStringLiteral("Yes");
            c.SetTTForm();
            return true;
        };
        talk.afterSendText = R::receivedNoAnswerText();
        talk.stillWaiting = [this] { return m_waiting == u"Yes"; };
        talk.goOnWaiting = [this] {
            KDT_LayPhanHoi_TuHQ();
            frmHoiDeTiepTuc1::cycleCounter() = 0;
        };
        if (talk.converse() == CustomsConversation::Outcome::Silent) {
            // The transport has told the user why; the declaration stays waiting.
            m_waiting = QStringLiteral("Yes");
        }
        SetMouseDefault();
    });
}

CustomsConversation DeclarationFormExchange::conversation()
{
    CustomsConversation talk;
    talk.apply = [this](const XmlDocument &answer) { return KDT_XULY_KQ_PHANHOI(&answer); };
    talk.askToContinue = [this](const QString &text) { return askToContinue(text); };
    // The pointer stays as the commands set it.
    talk.waitPointer = false;
    return talk;
}

bool DeclarationFormExchange::askToContinue(const QString &text)
{
    return frmHoiDeTiepTuc1::askToContinue(c.form(), text);
}

void DeclarationFormExchange::KDT_LayPhanHoi_TuHQ()
{
    // Each cycle runs as a new status command; the countdown window is the pause between them.
    CustomsConversation::guard(exchangeLocation("Sub", "KDT_LayPhanHoi_TuHQ"), [&] {
        CustomsConversation talk = conversation();
        talk.beforeLaterRequest = [this] {
            if (checkTK_TQDT(QString::number(c.key_ToKhaiID))) {
                return false;
            }
            SetMouseWait();
            if (m_waiting != u"Yes") {
                KDT_XNKB();
                return false;
            }
            return true;
        };
        talk.storedReference = [this]() -> std::optional<QString> {
            const RecordsetPtr row
                = OpenRs(QStringLiteral("SELECT KDT_REFERENCES FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"),
                         {c.key_ToKhaiID});
            if (!row) {
                return std::nullopt;
            }
            row->moveFirst();
            return row->eof() ? QString() : DeclarationFormController::textOf(row->value(0));
        };
        talk.laterText = R::notAnsweredText();
        talk.replyCycle();
        SetMouseDefault();
    });
}

bool DeclarationFormExchange::KDT_XULY_KQ_PHANHOI(const XmlDocument *DOM_KQ)
{
    CustomsConversation::Dispatch<R::QueueReply> dispatch;
    dispatch.read = R::readQueueReply;
    dispatch.source = QStringLiteral("KDT_XULY_KQ_PHANHOI");
    dispatch.location = exchangeLocation("Sub", "KDT_XULY_KQ_PHANHOI");
    dispatch.errorBoxText = R::queueErrorBoxText;
    dispatch.unrecognisedText = R::unrecognisedText();
    dispatch.failed = [this] {
        ExecuteSQL(QStringLiteral("UPDATE DTOKHAIMD SET KDT_WAITING = 'No', KDT_LASTINFO = ? "
                                  "WHERE _DToKhaiMDID = ?"),
                   {R::failedText(), c.key_ToKhaiID});
        m_waiting = QStringLiteral("No");
        c.SetTTForm();
    };
    dispatch.apply = [this](const R::QueueReply &reply) {
        switch (reply.kind()) {
        case R::ReplyKind::Registration:
            KDT_XuLy_KQ_DangKy(reply.business);
            break;
        case R::ReplyKind::Cancellation:
            KDT_XuLy_KQ_Huy(reply.business);
            break;
        case R::ReplyKind::Status:
            KDT_XuLy_KQ_XNKB(reply.business);
            break;
        case R::ReplyKind::Other:
            break;
        }
    };
    return dispatch(DOM_KQ);
}

// --- Replies ----------------------------------------------------------------------------------

void DeclarationFormExchange::XuLy_KQ_DangKy(const XmlDocument &reply)
{
    applyReply(ReplyCall::Registration, false, reply, "XuLy_KQ_DangKy");
}

void DeclarationFormExchange::KDT_XuLy_KQ_DangKy(const XmlDocument &reply)
{
    applyReply(ReplyCall::Registration, true, reply, "KDT_XuLy_KQ_DangKy");
}

void DeclarationFormExchange::XuLy_KQ_Huy(const XmlDocument &reply)
{
    applyReply(ReplyCall::Cancellation, false, reply, "XuLy_KQ_Huy");
}

void DeclarationFormExchange::KDT_XuLy_KQ_Huy(const XmlDocument &reply)
{
    applyReply(ReplyCall::Cancellation, true, reply, "KDT_XuLy_KQ_Huy");
}

void DeclarationFormExchange::XuLy_KQ_XNKB(const XmlDocument &reply)
{
    applyReply(ReplyCall::Status, false, reply, "XuLy_KQ_XNKB");
}

void DeclarationFormExchange::KDT_XuLy_KQ_XNKB(const XmlDocument &reply)
{
    applyReply(ReplyCall::Status, true, reply, "KDT_XuLy_KQ_XNKB");
}

void DeclarationFormExchange::closeWaiting(const QString &lastInfo)
{
    if (!ExecuteSQL(QStringLiteral(
                        "UPDATE DTOKHAIMD SET KDT_WAITING = 'No', KDT_LASTINFO = ? WHERE _DToKhaiMDID = ?"),
                    {lastInfo, c.key_ToKhaiID})) {
        return;
    }
    m_waiting = QStringLiteral("No");
    c.SetTTForm();
}

void DeclarationFormExchange::applyReply(ReplyCall call, bool queue, const XmlDocument &document,
                                         const char *member)
{
    const R::ReplyKind kind = call == ReplyCall::Registration   ? R::ReplyKind::Registration
                              : call == ReplyCall::Cancellation ? R::ReplyKind::Cancellation
                                                                : R::ReplyKind::Status;
    const bool exportWindow = c.m_direction.XorN == u"X";
    guarded(exchangeLocation("Sub", member), [&] {
        const R::BusinessReply reply = R::readBusinessReply(kind, document);
        bool namOk = true;
        const int namTN = reply.namTN.trimmed().toInt(&namOk);
        if (!reply.ok
            || (kind == R::ReplyKind::Registration && reply.outcome == R::Outcome::Success && !exportWindow
                && !namOk)) {
            // Nothing of a reply that cannot be read is applied; in the queue model the
            // declaration stays waiting.
            throw Error(-1, QString::fromLatin1(member),
                        QStringLiteral("Ph¶n håi kh«ng ®äc ®­îc: ")
                            + (reply.ok ? QStringLiteral("DU_LIEU/@NAM_TN") : reply.error));
        }
        QString closing;
        switch (reply.outcome) {
        case R::Outcome::Error:
            SetMouseDefault();
            StandardMessages::notice(R::errorBoxText(reply.errorText, reply.errorLevel));
            closing = R::failedText();
            break;
        case R::Outcome::Unrecognised:
            StandardMessages::notice(R::unrecognisedText());
            closing = R::failedText();
            break;
        case R::Outcome::Success: {
            DeclarationFormWindow *w = c.form();
            const auto showBoxes = [&](const std::function<void()> &set) {
                const bool wasLoading = c.m_loading;
                c.m_loading = true;
                set();
                c.m_loading = wasLoading;
            };
            if (kind == R::ReplyKind::Registration) {
                closing = R::registrationClosingText();
                const QString text = R::receiptText(reply.soTN, exportWindow);
                const QString stored = c.stages().GetTTTK(c.key_ToKhaiID);
                if (stored.isEmpty()) {
                    return; // reported by GetTTTK
                }
                if (stored != u"N") {
                    StandardMessages::notice(text + kCR + lateReplyText());
                    break;
                }
                const QDate today = QDate::currentDate();
                const QVariant year = exportWindow ? QVariant(reply.namTN) : QVariant(namTN);
                if (!ExecuteSQL(
                        QStringLiteral("UPDATE DTOKHAIMD SET TTTK = 'E', _SoTN = ?, _NamTN = ?, _NgayTN = ? "
                                       "WHERE _DToKhaiMDID = ?"),
                        {reply.soTN, year, today, c.key_ToKhaiID})) {
                    return;
                }
                c.TTTK = QStringLiteral("E");
                showBoxes([&] {
                    w->setText(w->txt_SoTN, QString::number(reply.soTN));
                    w->txt_NgayTN->setValue(today);
                });
                c.SetTTForm();
                StandardMessages::notice(text);
            } else if (kind == R::ReplyKind::Cancellation) {
                closing = R::cancellationText();
                const QString stored = c.stages().GetTTTK(c.key_ToKhaiID);
                if (stored.isEmpty()) {
                    return;
                }
                if (stored != u"E") {
                    StandardMessages::notice(R::cancellationText() + kCR + lateReplyText());
                    break;
                }
                const bool written
                    = queue
                          ? ExecuteSQL(QStringLiteral("UPDATE DTOKHAIMD SET TTTK = 'N', ThongTinPhanHoi = '' "
                                                      "WHERE _DToKhaiMDID = ?"),
                                       {c.key_ToKhaiID})
                          : ExecuteSQL(
                              QStringLiteral("UPDATE DTOKHAIMD SET TTTK = 'N' WHERE _DToKhaiMDID = ?"),
                              {c.key_ToKhaiID});
                if (!written) {
                    return;
                }
                showBoxes([&] {
                    w->setText(w->txt_SoTN, QString());
                    w->txt_NgayTN->setValue(QVariant());
                });
                c.TTTK = QStringLiteral("N");
                c.SetTTForm();
                StandardMessages::notice(R::cancellationText());
            } else {
                closing = R::statusClosingText();
                UpdateTTTK_HQ(reply.processing, c.key_ToKhaiID);
                if (reply.processing == u"CHUA_XU_LY") {
                    StandardMessages::notice(QStringLiteral("Tê khai ch­a xö lý!"));
                } else if (reply.processing == u"DA_XU_LY") {
                    const QString text = R::approvalText(reply.soTKText, reply.ngayDK);
                    const QString stored = c.stages().GetTTTK(c.key_ToKhaiID);
                    if (stored.isEmpty()) {
                        return;
                    }
                    if (stored == u"E") {
                        const QDate date = QDate::fromString(reply.ngayDK, QStringLiteral("dd/MM/yyyy"));
                        if (!date.isValid()) {
                            throw Error(-1, QString::fromLatin1(member),
                                        QStringLiteral("Ngµy ®¨ng ký kh«ng hîp lÖ: ") + reply.ngayDK);
                        }
                        // A failed registration has been reported by DangKy and leaves the
                        // declaration as it was stored.
                        if (!c.stages().DangKy(
                                c.key_ToKhaiID, reply.soTK, date,
                                clsToKhaiPro::Registration{reply.maLH, reply.maHQ, reply.namDK.toInt()})) {
                            c.SetTTForm();
                            return;
                        }
                        c.TTTK = QStringLiteral("D");
                    }
                    showBoxes([&] {
                        w->setText(w->txtSoTK, reply.soTKText);
                        w->txtNgay_DK->setValue(
                            QDate::fromString(reply.ngayDK, QStringLiteral("dd/MM/yyyy")));
                    });
                    c.SetTTForm();
                    StandardMessages::notice(text);
                } else {
                    const QString status = R::resultWindowStatus(reply.processing);
                    if (!status.isEmpty()) {
                        frmVAN_ShowKQ::showResult(c.key_ToKhaiID, status, reply.content);
                    }
                }
                c.SetTTForm();
            }
            break;
        }
        }
        if (queue) {
            closeWaiting(closing);
        }
    });
}

// --- Goods check, customs key, copy -------------------------------------------------------------

bool DeclarationFormExchange::IsToKhaiCoHang()
{
    try {
        DeclarationFormWindow *w = c.form();
        const auto toGoods = [&] {
            w->tabs()->setCurrentIndex(1);
            w->grdHangKB()->setFocus();
        };
        if (!c.oRsDHangMDDK || c.oRsDHangMDDK->recordCount() == 0) {
            StandardMessages::notice(QStringLiteral("B¹n kh«ng thÓ khai b¸o tê khai kh«ng cã hµng.") + kCRLF
                                     + QStringLiteral("H·y nhËp hµng cho tê khai"));
            toGoods();
            return false;
        }
        c.m_sql = QStringLiteral(
            "SELECT MA_NPL_SP, DGia_KB, COUNT(*) AS SoHang FROM DHANGMDDK WHERE _DToKhaiMDID = ? "
            "GROUP BY MA_NPL_SP, DGia_KB HAVING COUNT(*) > 1");
        const RecordsetPtr groups = OpenRs(c.m_sql, {c.key_ToKhaiID});
        if (!groups) {
            return false;
        }
        groups->moveFirst();
        if (groups->eof()) {
            return true;
        }
        const QVariant price = groups->value(QStringLiteral("DGia_KB"));
        const QString question
            = QStringLiteral(
                  "Tê khai cã dßng hµng vµ ®¬n gi¸ trïng nhau, B¹n cã ch¾c ch¾n khai b¸o tê khai nµy kh«ng?")
              + kCRLF + QStringLiteral("M· hµng:[")
              + DeclarationFormController::textOf(groups->value(QStringLiteral("MA_NPL_SP")))
              + QStringLiteral("] ®¬n gi¸:[")
              + (price.isNull() ? QString() : DeclarationFormController::numberText(price.toDouble()))
              + QStringLiteral("]");
        if (Dialogs::messageBox(question, MsgStyle::YesNo + MsgStyle::Question,
                                StandardMessages::noticeTitle())
            == MsgResult::Yes) {
            return true;
        }
        toGoods();
        return false;
    } catch (...) {
        ReportCurrentError(QStringLiteral("Class:")
                           + (c.m_direction.XorN == u"X" ? QStringLiteral("clsKhaiBaoTKXForm")
                                                         : QStringLiteral("clsKhaiBaoTKNForm"))
                           + QStringLiteral("\\function:ISToKhaiCoHang()\\"));
        return false;
    }
}

void DeclarationFormExchange::ReLoadKeyTK()
{
    try {
        const RecordsetPtr row
            = OpenRs(QStringLiteral("SELECT SOTK, NamDK, Ma_HQ, Ma_LH FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"),
                     {c.key_ToKhaiID});
        if (!row) {
            return;
        }
        row->moveFirst();
        if (row->eof()) {
            return;
        }
        m_customsKey.SOTK = row->isNull(QStringLiteral("SOTK"))
                                ? QStringLiteral("0")
                                : DeclarationFormController::textOf(row->value(0));
        m_customsKey.NamDK = row->isNull(QStringLiteral("NamDK"))
                                 ? QStringLiteral("0")
                                 : DeclarationFormController::textOf(row->value(1));
        m_customsKey.Ma_HQ = DeclarationFormController::textOf(row->value(2));
        m_customsKey.Ma_LH = DeclarationFormController::textOf(row->value(3));
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(exchangeLocation("Sub", "ReLoadKeyTK"));
    }
}

void DeclarationFormExchange::VAN_KhaiBao_Copy()
{
    try {
        if (c.key_ToKhaiID == 0) {
            return;
        }
        DeclarationFormWindow *w = c.form();
        c.key_ToKhaiID = 0;
        w->setText(w->txtSoHSTK, QString());
        w->setText(w->txtSoTK, QString());
        w->txtNgay_DK->setValue(QVariant());
        // The receipt of the source belongs to the source: the copy has been sent nowhere yet.
        w->setText(w->txt_SoTN, QString());
        w->txt_NgayTN->setValue(QVariant());
        const RecordsetPtr source = c.oRsDHangMDDK;
        c.LoadHangDK();
        if (source && c.oRsDHangMDDK) {
            QStringList fields;
            for (int i = 0; i < source->fieldCount(); ++i) {
                fields << source->fieldName(i);
            }
            const RecordsetPtr walk = source->clone();
            for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
                c.oRsDHangMDDK->addNew();
                // The first field is the line's own row key.
                for (qsizetype i = 1; i < fields.size(); ++i) {
                    c.oRsDHangMDDK->setValue(fields.at(i), walk->value(fields.at(i)));
                }
                c.oRsDHangMDDK->setValue(QStringLiteral("MA_PHU"), QString());
                c.oRsDHangMDDK->setValue(QStringLiteral("SOTK"), QVariant());
            }
            w->grdHangKB()->setRecordset(c.oRsDHangMDDK);
        }
        c.TTTK = QStringLiteral("N");
        c.isDataChanged = true;
        c.save();
        w->tabs()->setCurrentIndex(0);
        m_waiting = QStringLiteral("no");
        c.SetTTForm();
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(exchangeLocation("Sub", "VAN_KhaiBao_Copy"));
    }
}

// --- Members nothing calls ------------------------------------------------------------------------

void clsToKhaiNhapForm::DangKyDemo()
{
    try {
        SetMouseWait();
        if (const auto &wait = Transport::hooks().showWaitWindow) {
            wait(WaitWindow::Sending);
        }
        Dialogs::messageBox(QStringLiteral("Khai b¸o thµnh c«ng, sè tiÕp nhËn lµ:") + QStringLiteral("1672"),
                            MsgStyle::Information, QStringLiteral("Th«n b¸o"));
        const QDate today = QDate::currentDate();
        if (!ExecuteSQL(
                QStringLiteral("UPDATE DTOKHAIMD SET _SoTN = 1672, _NamTN = ?, _NgayTN = ?, _MaHQTN = '', "
                               "TTTK = 'E' WHERE _DToKhaiMDID = ?"),
                {today.year(), today, key_ToKhaiID})) {
            SetMouseDefault();
            return;
        }
        TTTK = QStringLiteral("E");
        DeclarationFormWindow *w = formWindow();
        const bool wasLoading = m_loading;
        m_loading = true;
        w->setText(w->txt_SoTN, QStringLiteral("1672"));
        w->txt_NgayTN->setValue(today);
        m_loading = wasLoading;
        SetTTForm();
        SetMouseDefault();
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(exchangeLocation("Sub", "DangKyDemo"));
    }
}

void clsToKhaiXuatForm::KhaibaoTK()
{
    guarded(QStringLiteral("Class:clsToKhaiXuatForm\\Sub:KhaibaoTK()\\"), [&] {
        if (IsPassDataChanged()) {
            StandardMessages::notice(QStringLiteral("Khai b¸o tê khai"));
        }
    });
}
