#include "TwoListPicker.h"

#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/core/constants.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/FormIcons.h"
#include "platform/forms/StandardMessages.h"

#include <cmath>
#include <functional>

TwoListPicker::TwoListPicker(QString className)
    : FormController(std::move(className))
{}

TwoListPicker::~TwoListPicker() = default;

void TwoListPicker::InitForm()
{
    initOnce([this] { FormIcons::setProgramIcon(window()); });
}

bool TwoListPicker::moveCurrentRow(Recordset &source, Recordset &target)
{
    if (source.recordCount() == 0 || source.eof() || source.bof()) {
        return false;
    }
    QStringList fields;
    QVariantList values;
    for (int i = 0; i < target.fieldCount(); ++i) {
        const QString name = target.fieldName(i);
        if (source.fieldIndex(name) >= 0) {
            fields << name;
            values << source.value(name);
        }
    }
    target.addNew(fields, values);
    source.deleteCurrent();
    source.moveNext();
    if (source.eof() && source.recordCount() > 0) {
        source.moveLast();
    }
    return true;
}

void TwoListPicker::moveAllRows(Recordset &source, Recordset &target)
{
    while (source.recordCount() > 0 && !source.eof() && !source.bof()) {
        if (!moveCurrentRow(source, target)) {
            break;
        }
    }
}

std::pair<RecordsetPtr, RecordsetPtr> TwoListPicker::sourceAndTarget(Side from) const
{
    const RecordsetPtr source = from == Side::NotChosen ? notChosenList() : chosenList();
    const RecordsetPtr target = from == Side::NotChosen ? chosenList() : notChosenList();
    if (!source || !target) {
        throw Error(ErrorNumber::ObjectClosed, QStringLiteral("TwoListPicker"),
                    QStringLiteral("The list is not open"));
    }
    return {source, target};
}

void TwoListPicker::moveOne(Side from, const char *member)
{
    guarded(location("Sub", member), [&] {
        const auto [source, target] = sourceAndTarget(from);
        moveCurrentRow(*source, *target);
    });
}

void TwoListPicker::moveAll(Side from, const char *member)
{
    try {
        const auto [source, target] = sourceAndTarget(from);
        if (source->recordCount() == 0 || source->eof() || source->bof()) {
            return;
        }
        SetMouseWait();
        moveAllRows(*source, *target);
        SetMouseDefault();
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(location("Sub", member));
    }
}

void TwoListPicker::AddOneTK()
{
    moveOne(Side::NotChosen, "AddOneTK()");
}

void TwoListPicker::RemoveOneTK()
{
    moveOne(Side::Chosen, "RemoveOneTK()");
}

void TwoListPicker::AddTKAll()
{
    moveAll(Side::NotChosen, "AddTKAll()");
}

void TwoListPicker::RemoveTKAll()
{
    moveAll(Side::Chosen, "RemoveTKAll()");
}

void TwoListPicker::SaveChon()
{
    try {
        SetMouseWait();
        handBack();
        SetMouseDefault();
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(location("Sub", "SaveChon()"));
    }
}

QVariant TwoListPicker::fetch(Side, int, int)
{
    return {};
}

namespace {

// A code as the list's find compares it: ASCII letters without regard to case.
QString foldedCode(const QString &text)
{
    QString folded = text;
    for (QChar &c : folded) {
        if (c.unicode() >= u'A' && c.unicode() <= u'Z') {
            c = QChar(c.unicode() + (u'a' - u'A'));
        }
    }
    return folded;
}

} // namespace

void TwoListPicker::preloadFromOwner(const RecordsetPtr &ownerRows, const QString &keyField, bool numericKey)
{
    const RecordsetPtr notChosen = notChosenList();
    const RecordsetPtr chosen = chosenList();
    if (!ownerRows || !ownerRows->isOpen() || !notChosen || !chosen) {
        return;
    }
    // The list's rows by code, each code's rows in list order: finding each of the owner's codes
    // from the top of the list took time in the product of the two lists' lengths. Codes held as
    // text or whole numbers are found so; anything else as the list's find does.
    const int field = notChosen->fieldIndex(keyField);
    const auto isNumber = [](int type) {
        return type == QMetaType::Int || type == QMetaType::UInt || type == QMetaType::LongLong
               || type == QMetaType::ULongLong || type == QMetaType::Short || type == QMetaType::UShort
               || type == QMetaType::Double || type == QMetaType::Float;
    };
    const int declared = field >= 0 ? notChosen->fieldType(field).id() : QMetaType::UnknownType;
    QHash<QString, QList<int>> byText;
    QHash<qint64, QList<int>> byNumber;
    bool indexed = field >= 0;
    for (int position = 1; indexed && position <= notChosen->recordCount(); ++position) {
        const int bookmark = notChosen->bookmarkAt(position);
        const QVariant value = notChosen->valueAt(bookmark, field);
        if (value.isNull()) {
            continue;
        }
        // The kind the find compares by: the column's, else the value's.
        const bool known = isNumber(declared) || declared == QMetaType::QString;
        const int type = known ? declared : value.typeId();
        if (!numericKey && type == QMetaType::QString) {
            byText[foldedCode(value.toString())].append(bookmark);
        } else if (numericKey && isNumber(type)) {
            bool ok = false;
            const double number = value.toDouble(&ok);
            indexed = ok && number == std::floor(number) && std::abs(number) < 1e15;
            if (indexed) {
                byNumber[qint64(number)].append(bookmark);
            }
        } else {
            indexed = false;
        }
    }
    for (ownerRows->moveFirst(); !ownerRows->eof(); ownerRows->moveNext()) {
        if (notChosen->recordCount() == 0) {
            break;
        }
        const QVariant key = ownerRows->value(keyField);
        if (key.isNull()) {
            continue;
        }
        if (indexed) {
            QList<int> *rows = numericKey ? &byNumber[key.toLongLong()] : &byText[foldedCode(key.toString())];
            if (!rows->isEmpty()) {
                notChosen->setBookmark(rows->takeFirst());
                moveCurrentRow(*notChosen, *chosen);
            } else {
                // Where a find that failed leaves the list.
                notChosen->moveLast();
                notChosen->moveNext();
            }
            continue;
        }
        QString criteria = keyField + QLatin1Char('=');
        if (numericKey) {
            criteria += QString::number(key.toLongLong());
        } else {
            QString text = key.toString();
            text.replace(QLatin1Char('\''), QStringLiteral("''"));
            criteria += QLatin1Char('\'') + text + QLatin1Char('\'');
        }
        notChosen->moveFirst();
        if (notChosen->find(criteria)) {
            moveCurrentRow(*notChosen, *chosen);
        }
    }
}

int TwoListPicker::findInList(Side side, const QString &code, const QString &name, const FindFields &fields)
{
    const RecordsetPtr rows = side == Side::NotChosen ? notChosenList() : chosenList();
    if (!rows || rows->recordCount() == 0) {
        Dialogs::messageBox(QStringLiteral("Kh«ng cã d÷ liÖu ®Ó t×m"),
                            MsgStyle::OkOnly + MsgStyle::Exclamation, CommonText::notice);
        return -1;
    }
    const int remembered = hasCurrentRow(rows) ? rows->bookmark() : 0;
    rows->moveFirst();
    const auto search = [&](const QString &field, const std::function<bool(const QString &)> &matches) {
        for (; !rows->eof(); rows->moveNext()) {
            if (matches(rows->value(field).toString())) {
                return true;
            }
        }
        return false;
    };
    QString missing;
    if (!code.isEmpty()) {
        const QString sought = code.trimmed();
        if (search(fields.codeField,
                   [&](const QString &value) { return value.compare(sought, Qt::CaseInsensitive) == 0; })) {
            return 0;
        }
        missing = fields.codeNotFound + code;
    } else if (!name.isEmpty()) {
        const QString sought = name.trimmed();
        if (search(fields.nameField,
                   [&](const QString &value) { return value.contains(sought, Qt::CaseInsensitive); })) {
            return 1;
        }
        missing = fields.nameNotFound + name;
    } else {
        return -1;
    }
    StandardMessages::notice(missing);
    if (remembered > 0 && rows->hasBookmark(remembered)) {
        rows->setBookmark(remembered);
    }
    return -1;
}
