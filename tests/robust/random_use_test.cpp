// The main window under long random use: seeded, reproducible actions of a
// person (typing and pasting all kinds of text, clicks and double clicks on
// every control, the keys that matter, the chooser answered at random, the
// window resized, the desktop palette changed), each followed by a comparison
// of everything the window shows with a small model of the two commands.
//
// DOVERAR_SEED and DOVERAR_ACTIONS choose the run (default: seed 1, 1500
// actions); DOVERAR_TRACE=1 prints every action. A failure names the seed and
// the action; the same seed replays it.
#include "QtColorChooser.h"
#include "SysUtils.h"
#include "Unit2.h"
#include "drive.h"
#include "testmain.h"
#include "strtoint_model.h"

#include <QClipboard>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <variant>
#include <vector>

using colorvalue::CustomColorSlots;
using vcl::TColor;
using vcl::qt::ToQString;

namespace {

// splitmix64: the same numbers from the same seed on every machine.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    // The state moves on by one step per call, so the order of the draws is the run itself. One
    // draw added, removed or moved anywhere shifts the numbers that follow, and a seed noted
    // earlier then gives different actions.
    std::uint64_t Next()
    {
        // Unsigned arithmetic wraps by definition, so the overflow in this sum and in the two
        // products below is intended.
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1: a draw of 13 with n = 5 gives 3. The bound must be positive, because 0
    // would divide by zero and a negative number would turn into a huge unsigned one.
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    // Chance(25) holds for the draws 0 to 24 of 100, so 0 never holds and 100 always does. A draw
    // is used up either way.
    bool Chance(int percent) { return Below(100) < percent; }
    // Returns a reference into the array, so the array must outlive the use; the lists passed here
    // are constants. An empty array would ask Below for a number under 0 items, which it can't
    // give.
    template <class T, std::size_t N>
    const T& Of(const std::array<T, N>& items) { return items[std::size_t(Below(int(N)))]; }

private:
    std::uint64_t state_;
};

// Reads the number with base 0, so a 0x prefix is taken as hexadecimal: "0x10" gives 16. A
// variable that is unset, empty or not a number gives the fallback instead of an error.
std::uint64_t EnvNumber(const char* name, std::uint64_t fallback)
{
    bool ok = false;
    const std::uint64_t value = qEnvironmentVariable(name).toULongLong(&ok, 0);
    return ok ? value : fallback;
}

// A text fit for a failure message: control characters and lone surrogates
// escaped, long texts cut in the middle.
QString Show(const QString& text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The jump leaves 25 units at either end. With 100 units, units 0 to 24 are shown, then
        // the note with the full length, and the loop goes on at unit 75. The 60 leaves texts
        // whole that would hardly get shorter.
        if (text.size() > 60 && i == 25) {
            shown += QStringLiteral("…(%1 units)…").arg(text.size());
            i = text.size() - 25;
        }
        const QChar c = text[i];
        // The bound is tested before the next unit is read, so a high surrogate at the very end
        // counts as lone and is escaped below.
        const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (pair) {
            shown += c;
            // Steps over the low half here; otherwise the next round would see it alone and print
            // it as an escape.
            shown += text[++i];
        } else if (c.category() == QChar::Other_Control || c.isSurrogate() || c.category() == QChar::Other_Format) {
            shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            shown += c;
        }
    }
    return u'«' + shown + u'»';
}

// Takes the bits as unsigned, so a negative color shows its two's complement: -16777201 reads
// 0xff00000f.
QString Hex(std::uint32_t v) { return QStringLiteral("0x%1").arg(v, 8, 16, QLatin1Char('0')); }

// ---------------------------------------------------------------- texts

// What a person may type or paste, from numbers of every form to text that
// is no number at all.
constexpr std::array<const char16_t*, 12> Emoji{
    u"😀", u"🎨", u"👍🏽", u"🇩🇪", u"👨‍👩‍👧", u"❤️", u"🏳️‍🌈", u"🔴", u"0️⃣", u"1️⃣2️⃣", u"🟥", u"𝟙𝟚",
};
constexpr std::array<const char16_t*, 9> RightToLeft{
    u"مرحبا", u"שלום", u"١٢٣", u"\u200F12\u200F", u"\u202E123\u202C", u"عدد ٤٥", u"\u200E-5", u"۱۲", u"\u05D0\u05B8",
};
constexpr std::array<const char16_t*, 12> OtherText{
    u"äöü ß", u"e\u0301", u"漢字", u"１２３", u"\u00A012", u"\uFEFF1", u"\u20071", u"ℵ", u"Ω", u"abc", u"1e3", u"ｘＦＦ",
};
// Not typed (no key gives them), only pasted.
constexpr std::array<const char16_t*, 11> ControlText{
    u"\t", u"\n", u"\r\n", u"\x7F", u"\x1B", u"\u0085", u"\u2028", u"\x01", u"\v", u"\f", u"\u2029",
};
// The forms that are almost numbers, each failing for its own reason.
constexpr std::array<const char16_t*, 22> AlmostNumbers{
    u"", u" ", u"-", u"+", u"+-1", u"--1", u"- 5", u"12 ", u"$", u"0x", u"x", u"X", u"$-1", u"00x5", u"12a",
    u"2147483648", u"-2147483649", u"$100000000", u"0x1FFFFFFFF", u"4294967296", u"1 2", u"$ff ",
};

std::int32_t RandomValue(Random& r)
{
    static constexpr std::array<std::int32_t, 16> boundaries{
        0, 1, -1, 255, 65280, 16711680, 16777215, 16777216, 2147483647, INT32_MIN, -16777201, -16777208,
        -16777216, 0x12345678, 214748364, -214748365,
    };
    // The five kinds are equally likely. Uniform 32-bit numbers alone would hardly ever hit a
    // small value, a boundary or a system color.
    switch (r.Below(5)) {
    case 0: return r.Of(boundaries);
    case 1: return r.Below(256);
    case 2: return static_cast<std::int32_t>(r.Next() & 0xFFFFFF);
    // The set top byte makes the result negative: a low byte of 5 gives 0xFF000005, which is
    // -16777211.
    case 3: return static_cast<std::int32_t>(0xFF000000u | std::uint32_t(r.Below(256))); // a system color
    default: return static_cast<std::int32_t>(std::uint32_t(r.Next()));
    }
}

// A number that reads: leading spaces, a sign, decimal or any hexadecimal
// prefix, leading zeros, digits of either case.
QString NumberText(Random& r)
{
    const std::int32_t v = RandomValue(r);
    // The inner draw may be 0, so spaces appear in fewer than the 25 percent of cases the outer
    // draw suggests. The leading zeros further down work the same way.
    QString text(r.Chance(25) ? r.Below(4) : 0, u' ');
    if (r.Chance(55)) {
        // Widened before the sign is turned, because the magnitude of INT32_MIN is 2147483648 and
        // doesn't fit in 32 bits.
        const qint64 magnitude = v < 0 ? -qint64(v) : qint64(v);
        text += v < 0 ? QStringLiteral("-") : r.Chance(15) ? QStringLiteral("+") : QString();
        text += QString(r.Chance(20) ? r.Below(4) : 0, u'0');
        text += QString::number(magnitude);
        return text;
    }
    std::uint32_t u = std::uint32_t(v);
    if (r.Chance(15)) {
        text += u'-';
        // The negation runs modulo 2^32, so the minus sign and the digits together still stand for
        // v. For v = -5 the bits 0xFFFFFFFB become 5 and the text reads like "-$5"; INT32_MIN
        // keeps its bits.
        u = 0u - u;
    } else if (r.Chance(10)) {
        text += u'+';
    }
    static constexpr std::array<const char16_t*, 5> prefixes{u"$", u"x", u"X", u"0x", u"0X"};
    text += QString::fromUtf16(r.Of(prefixes));
    text += QString(r.Chance(25) ? r.Below(3) : 0, u'0');
    // The case is drawn for each digit separately, so one number can mix both, as in "fFa0".
    // Decimal digits pass through toUpper unchanged but still use up a draw.
    for (QChar c : QString::number(u, 16))
        text += r.Chance(50) ? c.toUpper() : c;
    return text;
}

QString Piece(Random& r)
{
    // Two of the six draws give a readable number, so a text glued from several pieces often has a
    // number inside or beside something else.
    switch (r.Below(6)) {
    case 0: return QString::fromUtf16(r.Of(Emoji));
    case 1: return QString::fromUtf16(r.Of(RightToLeft));
    case 2: return QString::fromUtf16(r.Of(OtherText));
    case 3: return QString::fromUtf16(r.Of(AlmostNumbers));
    default: return NumberText(r);
    }
}

// What a person types: mostly numbers, sometimes anything a keyboard or an
// input method gives.
QString TypedText(Random& r)
{
    // The other 45 percent are one to three pieces joined without a separator, such as a number
    // directly followed by an emoji. The result can be empty, and typing it then sends no key.
    if (r.Chance(55))
        return NumberText(r);
    QString text;
    for (int n = 1 + r.Below(3); n > 0; --n)
        text += Piece(r);
    return text;
}

// What another program may put on the clipboard: anything typed, control
// characters and NUL anywhere, and texts of 40,000 characters.
QString PastedText(Random& r)
{
    // Counted in UTF-16 units, as QString counts. The fixed texts below subtract their own prefix
    // and digits, so that they come to exactly this length: 39998 zeros and "12", for example.
    constexpr qsizetype Long = 40000;
    switch (r.Below(12)) {
    case 0: { // long, and yet a number: leading zeros or spaces are not limited
        switch (r.Below(4)) {
        case 0: return QString(Long - 2, u'0') + QStringLiteral("12");
        case 1: return QString(Long - 1, u' ') + QStringLiteral("7");
        case 2: return QStringLiteral("$") + QString(Long - 3, u'0') + QStringLiteral("ff");
        default: return QStringLiteral("-") + QString(Long - 2, u'0') + QStringLiteral("1");
        }
    }
    case 1: { // long and no number
        QString text;
        // A piece may be empty, but half of the rounds add at least one digit, so the loop comes
        // to its end.
        while (text.size() < Long)
            text += r.Chance(50) ? QString::number(r.Next()) : Piece(r);
        // Brings the text to the exact length. The cut may fall inside a surrogate pair and leave
        // its first half at the end.
        return text.left(Long);
    }
    case 2: { // a NUL ends what is read
        QString text = NumberText(r);
        // QString keeps its own length, so the NUL and what follows stay part of the text: the
        // field and the clipboard must hold them although reading stops before them.
        text += QChar(u'\0');
        text += r.Chance(30) ? QString(Long, u'z') : Piece(r);
        return text;
    }
    case 3: case 4: case 5: { // control characters in and around a number
        QString text = NumberText(r);
        // The position is drawn from the current length plus one, so the front and the end are
        // possible, and a second character may land next to the first.
        for (int n = 1 + r.Below(2); n > 0; --n)
            text.insert(r.Below(int(text.size()) + 1), QString::fromUtf16(r.Of(ControlText)));
        return text;
    }
    case 6: { // a lone surrogate
        QString text = NumberText(r);
        // One half of a pair, high or low at random. The number around it is plain ASCII, so
        // wherever it lands it finds no partner.
        text.insert(r.Below(int(text.size()) + 1), QChar(char16_t(r.Chance(50) ? 0xD83D : 0xDE00)));
        return text;
    }
    case 7:
        // One to three NULs and nothing else: the text has a length, yet nothing stands before its
        // first NUL.
        return QString(1 + r.Below(3), u'\0');
    default:
        return TypedText(r);
    }
}

// ---------------------------------------------------------------- inputs

enum class Target { Button1, Edit1, Panel1, Button2, Label1, Nothing };
// The order is that of the arrow keys: Model::Arrow steps through this array by index and wraps at
// its ends.
constexpr std::array<Target, 4> Windowed{Target::Button1, Target::Edit1, Target::Panel1, Target::Button2};
// Leaves out Nothing, so a loop over this list may use the target's number as an index into the
// five places in design.
constexpr std::array<Target, 5> Controls{Target::Button1, Target::Edit1, Target::Panel1, Target::Button2, Target::Label1};

QString Name(Target t)
{
    // Indexed by the enum's value, so the order must follow Target. The first five are also the
    // object names by which the test finds the widgets, not just words for messages.
    static const char* const names[] = {"Button1", "Edit1", "Panel1", "Button2", "Label1", "no control"};
    return QString::fromLatin1(names[int(t)]);
}

// The text travels with the key to both sides: the window receives it in the key event, and the
// model inserts it into its field.
struct KeyInput {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QString text;
};
// The window is given the points and the model the targets, so the two must agree. PointOn sees to
// that by drawing the point from the target's own area.
struct MouseInput {
    enum Kind { Click, DoubleClick, Drag, RightClick } kind;
    Target target;
    QPoint at;
    Target toTarget = Target::Nothing; // a drag's end
    QPoint to;
};
struct ClipboardInput {
    QString text; // put there by another program
};
// The size counts for Resize alone; maximizing and restoring ignore it.
struct WindowInput {
    enum Kind { Resize, Maximize, Normal } kind;
    QSize size;
};
struct PaletteInput {
    std::optional<QColor> button; // none: the desktop's palette of the start
};
using Input = std::variant<KeyInput, MouseInput, ClipboardInput, WindowInput, PaletteInput>;

// The inputs go to the window in this order, and afterwards to the model in the same order.
// Nothing is compared between them, so an action is the smallest step a failure can name.
struct Action {
    QString description;
    std::vector<Input> inputs;
};

KeyInput Typed(char32_t cp)
{
    Qt::Key key = Qt::Key_unknown;
    // For printable ASCII the key code is that of the upper-case character, so "a" (0x61) is sent
    // as Key_A (0x41). Other characters come as an unknown key and are carried by their text.
    if (cp >= 0x20 && cp < 0x7F)
        key = Qt::Key(QChar::toUpper(cp));
    // One code point makes one key event, so an emoji outside the basic plane arrives as a text of
    // two units and isn't split into halves.
    return {key, Qt::NoModifier, QString::fromUcs4(&cp, 1)};
}

// ---------------------------------------------------------------- the chooser

// One opening of the chooser as the test answered it.
struct Opening {
    // Red, green and blue without alpha, so that it can be compared with the color the model works
    // out.
    QRgb preset = 0;                // what it opened on
    CustomColorSlots seenSlots{};   // its custom wells as it opened
    // Stays empty when no color was picked; confirming then accepts the color the chooser opened
    // on.
    std::optional<QRgb> pick;       // the last color picked in it
    // Kept in the order they were set, because the same well may be set twice and the last value
    // counts.
    std::vector<std::pair<int, std::uint32_t>> customSets;
    bool confirmed = false;
    QString how;
};

// Answers every chooser that opens while an action runs, at random, and
// notes what it saw and did. Any other modal window is a fault: it is noted
// and closed as a person would.
class ChooserAnswerer : public QObject {
public:
    // Shares the test's random numbers, so the answers belong to the one sequence a seed replays,
    // and its list of problems, which the model and Check also write to.
    ChooserAnswerer(Random& random, QStringList& problems) : random_(random), problems_(problems)
    {
        // A filter on the application sees the events of its widgets before they do, so a window
        // is noticed without the test knowing in advance that it will open. The destructor takes
        // the filter off again.
        qApp->installEventFilter(this);
    }
    ~ChooserAnswerer() override { qApp->removeEventFilter(this); }

    std::deque<Opening> openings;
    bool keyboardOnly = false; // a double click must see no other click in between

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        // Menus, tool tips and the form itself pass by here: the answerer deals with modal windows
        // alone.
        if (!widget->isWindow() || !widget->isModal())
            return false;
        // The window may be gone by the time the queued call runs; the guarded pointer is null
        // then, where a plain one would dangle.
        QPointer<QWidget> guard(widget);
        // Queued, because the window is still in the middle of being shown. The answer runs once
        // an event loop has control again, when the chooser can take keys and clicks.
        QMetaObject::invokeMethod(this, [this, guard] {
            if (!guard)
                return;
            if (auto* chooser = qobject_cast<vcl::TColorChooser*>(guard.data()))
                Answer(*chooser);
            else
                CloseUnexpected(*guard);
        }, Qt::QueuedConnection);
        // The event isn't consumed; the window must still receive it to finish showing.
        return false;
    }

private:
    void Answer(vcl::TColorChooser& chooser)
    {
        // Noted, but the answer goes on: a chooser left open would block what follows and hide the
        // report.
        if (QApplication::activeModalWidget() != &chooser)
            problems_ << QStringLiteral("the chooser is open but not the active modal window");
        Opening o;
        // The preset and the wells are read before the first step below, which may change both.
        o.preset = chooser.currentColor().rgb() & 0xFFFFFF;
        o.seenSlots = chooser.customColors();
        // Zero to four steps, so some choosers are confirmed or left without having been touched.
        for (int steps = random_.Below(5); steps > 0; --steps) {
            switch (random_.Below(5)) {
            case 0: case 1: {
                const QColor c(QRgb(random_.Next() & 0xFFFFFF));
                chooser.setCurrentColor(c);
                o.pick = c.rgb() & 0xFFFFFF;
                break;
            }
            case 2: case 3: {
                const int slot = random_.Below(colorvalue::CustomColorCount);
                static constexpr std::array<std::uint32_t, 4> special{0xFFFFFFFFu, 0, 0x00FFFFFF, 0x01000000};
                // In all, 30 percent are special values, 49 percent plain 24-bit colors and 21
                // percent full 32-bit numbers, so the wells also see values that are no RGB color.
                const std::uint32_t value = random_.Chance(30) ? random_.Of(special)
                                          : random_.Chance(70) ? std::uint32_t(random_.Next() & 0xFFFFFF)
                                                               : std::uint32_t(random_.Next());
                chooser.setCustomColor(slot, value);
                o.customSets.emplace_back(slot, value);
                break;
            }
            default:
                // During a double click the chooser is widened by a direct call, because a click
                // on its button would come between the two clicks being sent.
                if (!keyboardOnly)
                    ClickOn(chooser, "defineButton");
                else
                    chooser.expand();
            }
        }
        QWindow* window = chooser.windowHandle();
        // The two ways that need the mouse come last, so a smaller bound is enough to leave them
        // out during a double click.
        switch (random_.Below(keyboardOnly ? 4 : 6)) {
        case 0:
            // Records what the input has to mean, not what the dialog reported. If the chooser
            // takes it otherwise, the window differs from the model and Check shows it.
            o.confirmed = true;
            o.how = QStringLiteral("Enter");
            QTest::keyClick(window, Qt::Key_Return);
            break;
        case 1:
            o.confirmed = true;
            o.how = QStringLiteral("keypad Enter");
            QTest::keyClick(window, Qt::Key_Enter, Qt::KeypadModifier);
            break;
        case 2:
            o.how = QStringLiteral("Escape");
            QTest::keyClick(window, Qt::Key_Escape);
            break;
        case 3:
            o.how = QStringLiteral("closed");
            chooser.close();
            break;
        case 4:
            o.confirmed = true;
            o.how = QStringLiteral("OK");
            ClickOn(chooser, "okButton");
            break;
        default:
            o.how = QStringLiteral("Abbrechen");
            ClickOn(chooser, "cancelButton");
        }
        // Cancelled openings are kept as well: the model still compares the color and the wells
        // they opened with, and takes one off the list for each command.
        openings.push_back(o);
    }

    static void ClickOn(QWidget& dialog, const char* name)
    {
        // A button that isn't found or is disabled gets no click, and the step passes without
        // effect.
        if (auto* button = dialog.findChild<QPushButton*>(QLatin1String(name)); button && button->isEnabled())
            testsupport::Click(button);
    }

    void CloseUnexpected(QWidget& window)
    {
        QString text;
        // A message box gives its text to the report, which often tells the cause; other windows
        // are named by class with an empty text.
        if (auto* box = qobject_cast<QMessageBox*>(&window))
            text = box->text();
        problems_ << QStringLiteral("an unexpected modal window opened: %1 %2")
                         .arg(QString::fromLatin1(window.metaObject()->className()), Show(text));
        // Without this the modal window would keep the action from going on, and the problem just
        // noted would not be reported.
        window.close();
    }

    Random& random_;
    QStringList& problems_;
};

// ---------------------------------------------------------------- the model

// The window as the rules say it must be. The field's caret is followed as
// far as typing needs it: all selected, at a known place, or unknown (after
// a click into the text).
struct Model {
    // The place is counted in UTF-16 units from the start of the field and has a meaning for At
    // alone. The caret counts while the field has the focus; each way back into the field sets it
    // anew.
    struct Caret {
        enum Kind { Unknown, All, At } kind = Unknown;
        qsizetype at = 0;
    };

    // These defaults are the window's expected state at the start. The test compares them with the
    // real form before the first action, so a change of the form's initial values needs the same
    // change here.
    TColor chooser = vcl::clBlack;
    CustomColorSlots wells = [] {
        CustomColorSlots s;
        s.fill(colorvalue::UnsetCustomColor);
        return s;
    }();
    // Until a chooser has been confirmed the expected list is empty, which isn't the same as a
    // list of unset wells.
    bool listWritten = false;
    TColor swatch = vcl::clWhite;
    QString field = QStringLiteral("0");
    QString clipboard;
    Target focus = Target::Button1;
    Caret caret;
    int applies = 0, appliesRead = 0; // how well the texts exercise the rules
    bool edited = false; // the field was edited in a way the model does not follow

    QStringList CustomList() const
    {
        QStringList list;
        if (listWritten)
            for (int k = 0; k < colorvalue::CustomColorCount; ++k)
                list << QString::asprintf("Color%c=%.6X", char('A' + k), wells[std::size_t(k)]);
        return list;
    }

    // ---- the two commands

    void Choose(std::deque<Opening>& openings, QStringList& problems)
    {
        // Takes the oldest opening, so calls and openings pair up in order. Too few are reported
        // here; those left over after an action are reported by randomUse.
        if (openings.empty()) {
            problems << QStringLiteral("the chooser should have opened");
            return;
        }
        // A copy, because the next line destroys the element in the list.
        const Opening o = openings.front();
        openings.pop_front();
        // The stored color may be a system color that Apply put there, so it is resolved to real
        // red, green and blue before the comparison, as the chooser shows it.
        const QRgb preset = vcl::qt::ToQColor(vcl::ColorToRGB(chooser)).rgb() & 0xFFFFFF;
        if (o.preset != preset)
            problems << QStringLiteral("the chooser opened on %1, should open on %2").arg(Hex(o.preset), Hex(preset));
        if (o.seenSlots != wells)
            problems << QStringLiteral("the chooser's custom wells are not the ones last confirmed");
        // A cancelled chooser changes nothing, and the wells set in it are dropped too. The two
        // comparisons above come first because they hold for cancelled ones as well.
        if (!o.confirmed)
            return;
        // Without a pick the resolved preset is taken, so confirming an untouched chooser turns a
        // stored system color into the plain color it stood for.
        const QRgb chosen = o.pick.value_or(preset);
        chooser = vcl::qt::FromQColor(QColor(chosen));
        // Applied in the order they were set, so the last value for a well wins.
        for (const auto& [slot, value] : o.customSets)
            wells[std::size_t(slot)] = value;
        listWritten = true;
        // Written from the color just stored, in decimal, and copied unchanged to the clipboard
        // below. The field, the clipboard, the swatch and the chooser then all agree.
        field = QString::number(chooser);
        focus = Target::Edit1;
        // The whole text is selected, so what is typed next replaces the number.
        caret = {Caret::All};
        clipboard = field;
        swatch = chooser;
    }

    void Apply()
    {
        // Counts the attempts, while appliesRead counts those that read. The end of the test needs
        // both numbers to prove that good and bad texts came up.
        ++applies;
        // A text that can't be read leaves swatch and chooser as they were. Field, focus and
        // clipboard stay untouched in either case.
        if (const std::optional<std::int32_t> value = model::StrToInt(vcl::qt::ToStringView(field))) {
            swatch = *value;
            chooser = *value;
            ++appliesRead;
        }
    }

    // ---- focus and the field

    void FocusByKeyboard(Target t)
    {
        // Reaching the field by keyboard selects its text, which a click does not; this is why the
        // two ways to move the focus are kept apart.
        focus = t;
        if (t == Target::Edit1)
            caret = {Caret::All};
    }

    void FocusByMouse(Target t)
    {
        if (t == Target::Label1 || t == Target::Panel1 || t == Target::Nothing)
            return; // they take no focus
        focus = t;
        // Where the caret lands depends on how the text is drawn, which the model doesn't know.
        // placeCaret in NextAction makes it known again before something is typed or pasted.
        if (t == Target::Edit1)
            caret = {Caret::Unknown};
    }

    void Insert(const QString& text)
    {
        switch (caret.kind) {
        case Caret::All:
            // The selection is replaced and the caret stands behind the new text, so typing "1"
            // and then "2" over a selected value gives "12" and not "2".
            field = text;
            caret = {Caret::At, text.size()};
            break;
        case Caret::At:
            // With "123" and the caret at 1, inserting "9" gives "1923" and the caret moves to 2.
            // An emoji moves it by the two units it takes.
            field.insert(caret.at, text);
            caret.at += text.size();
            break;
        case Caret::Unknown:
            break; // the generator never types at an unknown place
        }
    }

    // The tab stops, and the walk of the arrow keys over every windowed control.
    void Tab(bool forward)
    {
        static constexpr std::array<Target, 3> stops{Target::Button1, Target::Edit1, Target::Button2};
        // Panel1 is no tab stop but can get the focus by the arrow keys, and then lies between
        // Edit1 and Button2. It is handled first because the search below would not find it.
        if (focus == Target::Panel1)
            return FocusByKeyboard(forward ? Target::Button2 : Target::Edit1);
        const auto i = std::size_t(std::ranges::find(stops, focus) - stops.begin());
        // Adding 2 modulo 3 is one step back: from Button1 at 0 it leads to Button2 at 2. The
        // search has found its target, because Label1 and Nothing never become the focus.
        FocusByKeyboard(stops[(i + (forward ? 1 : 2)) % 3]);
    }

    void Arrow(bool forward)
    {
        const auto i = std::size_t(std::ranges::find(Windowed, focus) - Windowed.begin());
        // Adding 3 modulo 4 is one step back, so from Button1 the walk wraps to Button2. Unlike
        // Tab it also stops on Panel1.
        FocusByKeyboard(Windowed[(i + (forward ? 1 : 3)) % 4]);
    }

    // ---- inputs

    void Feed(const KeyInput& k, std::deque<Opening>& openings, QStringList& problems)
    {
        // The keypad modifier isn't in the mask, so Enter on the keypad counts as plain.
        const bool plain = !(k.modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
        // An exact comparison: Ctrl together with Shift is neither plain nor ctrl here, and
        // letters sent that way do nothing.
        const bool ctrl = k.modifiers == Qt::ControlModifier;
        switch (k.key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!plain)
                return;
            // Button2 runs its own command on Enter; from the other places Enter opens the
            // chooser. Check expects the default frame on the matching button.
            if (focus == Target::Button2)
                return Apply();
            return Choose(openings, problems);
        case Qt::Key_Space:
            // Space presses the focused button, but unlike Enter it has no effect from Panel1 and
            // is an ordinary character in the field.
            if (focus == Target::Button1)
                return Choose(openings, problems);
            if (focus == Target::Button2)
                return Apply();
            if (focus == Target::Edit1)
                Insert(k.text);
            return;
        case Qt::Key_Tab:
            return Tab(true);
        case Qt::Key_Backtab:
            return Tab(false);
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_Right:
        case Qt::Key_Down:
            // Inside the field the arrows move the caret, which the model doesn't follow;
            // elsewhere they move the focus, Right and Down forward, Left and Up back.
            if (focus == Target::Edit1)
                caret = {Caret::Unknown};
            else
                Arrow(k.key == Qt::Key_Right || k.key == Qt::Key_Down);
            return;
        case Qt::Key_Home:
            if (focus == Target::Edit1)
                caret = {Caret::At, 0};
            return;
        case Qt::Key_End:
            // The end is counted in units, so it agrees with the cursor position that Check reads
            // from the control.
            if (focus == Target::Edit1)
                caret = {Caret::At, field.size()};
            return;
        case Qt::Key_Escape:
            return;
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Z:
            if (focus == Target::Edit1) {
                // The result depends on selection and undo history, so randomUse takes the real
                // text over after the action. A typed letter z would land here too instead of
                // being inserted, so the lists that typing draws on must hold none.
                edited = true;
                caret = {Caret::Unknown};
            }
            return;
        case Qt::Key_A:
            if (ctrl) {
                if (focus == Target::Edit1)
                    caret = {Caret::All};
                return;
            }
            break;
        case Qt::Key_C:
            if (ctrl) {
                // Without a selection, or with an empty field, the clipboard keeps what it had. At
                // an unknown caret the generator sends Ctrl+A first, so that what is copied is
                // known.
                if (focus == Target::Edit1 && caret.kind == Caret::All && !field.isEmpty())
                    clipboard = field;
                return;
            }
            break;
        case Qt::Key_V:
            if (ctrl) {
                // The clipboard goes in unchanged: the model expects line breaks, control
                // characters, NUL and full length to arrive in the field as they are.
                if (focus == Target::Edit1)
                    Insert(clipboard);
                return;
            }
            break;
        default:
            break;
        }
        // Ordinary characters and the letters that broke out of the switch end here. On a button
        // or the panel they have no effect.
        if (focus == Target::Edit1 && plain)
            Insert(k.text);
    }

    void Feed(const MouseInput& m, std::deque<Opening>& openings, QStringList& problems)
    {
        // A left click on a control runs its command when released inside it.
        const auto click = [&](Target t) {
            if (t == Target::Button1 || t == Target::Panel1)
                Choose(openings, problems);
            else if (t == Target::Button2)
                Apply();
        };
        switch (m.kind) {
        case MouseInput::Click:
            // The press moves the focus and the release runs the command, so this order matters: a
            // confirmed chooser sends the focus on to Edit1, which must not be overwritten
            // afterwards.
            FocusByMouse(m.target);
            click(m.target);
            return;
        case MouseInput::DoubleClick:
            FocusByMouse(m.target);
            click(m.target);
            // The second press takes the focus back to the button after a confirmed chooser had
            // moved it to Edit1. On Panel1 this call does nothing, and the focus stays where the
            // first click left it.
            FocusByMouse(m.target);
            // The second click of a double click counts on a button, not on the swatch.
            if (m.target != Target::Panel1)
                click(m.target);
            return;
        case MouseInput::Drag:
        case MouseInput::RightClick:
            // The focus follows the press, but no command runs: a drag is released outside the
            // control where it began, because NextAction draws a different target for its end.
            FocusByMouse(m.target);
            return;
        }
    }
};

// ---------------------------------------------------------------- the test

class RandomUseTest : public QObject {
    Q_OBJECT

    TForm2* form = nullptr;
    std::array<QRect, 5> design{}; // the controls' places, by Target
    QPalette startPalette;

    QWidget* Widget(Target t) const { return testsupport::Control(form, Name(t)); }

    // A point well inside the target's visible part (edges are the style's
    // business), or on no control at all.
    std::optional<QPoint> PointOn(Random& r, Target t) const
    {
        // The desktop may keep the window smaller than asked.
        const QRect visible = Native(*form)->rect().intersected(QRect(QPoint(), Native(*form)->windowHandle()->size()));
        if (t == Target::Nothing) {
            // In a small window the controls may leave no free spot, so the search gives up after
            // 50 tries and the caller picks another action.
            for (int tries = 0; tries < 50; ++tries) {
                const QPoint p(r.Below(visible.width()), r.Below(visible.height()));
                // Keeps three pixels of distance around each control, the counterpart of the inset
                // used for points on a control.
                if (std::ranges::none_of(design, [p](const QRect& c) { return c.adjusted(-3, -3, 3, 3).contains(p); }))
                    return p;
            }
            return std::nullopt;
        }
        const QRect area = design[std::size_t(t)].intersected(visible).adjusted(3, 3, -3, -3);
        // A control cut off by the window's edge, or with less than a pixel left after the inset,
        // gives no point. The test also keeps Below from getting a bound of 0 or less.
        if (area.width() <= 0 || area.height() <= 0)
            return std::nullopt;
        return QPoint(area.left() + r.Below(area.width()), area.top() + r.Below(area.height()));
    }

    Target RandomTarget(Random& r) const
    {
        // The two ways to open the chooser take half of the eight entries; the others have one
        // each.
        static constexpr std::array<Target, 8> weighted{Target::Button1, Target::Button1, Target::Edit1, Target::Panel1,
                                                        Target::Panel1, Target::Button2, Target::Label1, Target::Nothing};
        return r.Of(weighted);
    }

    // Reads the model as the previous action left it, to know the focus and the caret. When a
    // target has no visible point it starts again with a new roll; the numbers already used stay
    // used, which a replay repeats.
    Action NextAction(Random& r, const Model& m) const
    {
        Action a;
        const auto key = [&a](Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier, QString text = {}) {
            a.inputs.push_back(KeyInput{k, mods, std::move(text)});
        };
        // Typing into the field needs a known caret: a person looks first.
        const auto placeCaret = [&]() -> QString {
            // Nothing is sent when the caret is known or the focus is elsewhere. Otherwise the key
            // is added at once, so this must be called before the text's own inputs are added.
            if (m.focus != Target::Edit1 || m.caret.kind != Model::Caret::Unknown)
                return {};
            switch (r.Below(3)) {
            case 0: key(Qt::Key_A, Qt::ControlModifier); return QStringLiteral("Ctrl+A, ");
            case 1: key(Qt::Key_End); return QStringLiteral("End, ");
            default: key(Qt::Key_Home); return QStringLiteral("Home, ");
            }
        };
        // The limits below are cumulative: 10 percent whole gestures, 15 typing, 18 mouse, and so
        // on up to 100. A changed limit also changes the share of the next branch.
        const int roll = r.Below(100);
        if (roll < 10) {
            // A whole gesture: a value typed over the old one, then applied
            // by a click or from the keyboard.
            const std::optional<QPoint> field = PointOn(r, Target::Edit1);
            const std::optional<QPoint> button = PointOn(r, Target::Button2);
            if (!field || !button)
                return NextAction(r, m);
            const QString text = r.Chance(80) ? NumberText(r) : TypedText(r);
            const bool byMouse = r.Chance(50);
            a.description = QStringLiteral("enter %1 and apply it %2")
                                .arg(Show(text), byMouse ? QStringLiteral("by a click") : QStringLiteral("with Tab, Space"));
            a.inputs.push_back(MouseInput{MouseInput::Click, Target::Edit1, *field, Target::Nothing, {}});
            // After the click the caret is unknown; selecting the text makes it known and lets the
            // first character replace the old value. If the drawn text is empty, the old value
            // stays and is applied.
            key(Qt::Key_A, Qt::ControlModifier);
            for (char32_t cp : text.toUcs4())
                a.inputs.push_back(Typed(cp));
            if (byMouse) {
                a.inputs.push_back(MouseInput{MouseInput::Click, Target::Button2, *button, Target::Nothing, {}});
            } else {
                // Tab leads from Edit1 to Button2 and Space presses it, so no click is needed.
                key(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
                key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            }
        } else if (roll < 25) {
            const QString first = placeCaret();
            // The focus may be on a button. A space in the text then presses it, and if a chooser
            // is confirmed the rest of the text is typed into the field; the model follows this
            // key by key.
            const QString text = TypedText(r);
            a.description = first + QStringLiteral("type %1").arg(Show(text));
            for (char32_t cp : text.toUcs4())
                a.inputs.push_back(Typed(cp));
        } else if (roll < 28) {
            static constexpr std::array<std::pair<Qt::Key, Qt::KeyboardModifiers>, 3> keys{
                std::pair{Qt::Key_A, Qt::ControlModifier}, std::pair{Qt::Key_Home, Qt::NoModifier},
                std::pair{Qt::Key_End, Qt::NoModifier}};
            const auto [k, mods] = r.Of(keys);
            a.description = QKeySequence(k | mods).toString();
            key(k, mods);
        } else if (roll < 33) {
            const QString text = PastedText(r);
            a.description = QStringLiteral("another program puts %1 on the clipboard").arg(Show(text));
            a.inputs.push_back(ClipboardInput{text});
        } else if (roll < 38) {
            a.description = placeCaret() + QStringLiteral("Ctrl+V");
            key(Qt::Key_V, Qt::ControlModifier);
        } else if (roll < 40) {
            a.description = QStringLiteral("Ctrl+C");
            // It can't be known what is selected after a click or an arrow key, so everything is
            // selected first.
            if (m.focus == Target::Edit1 && m.caret.kind == Model::Caret::Unknown) {
                key(Qt::Key_A, Qt::ControlModifier);
                a.description.prepend(QStringLiteral("Ctrl+A, "));
            }
            key(Qt::Key_C, Qt::ControlModifier);
        } else if (roll < 48) {
            // Half of the entries are plain or keypad Enter and should run a command; the other
            // half carry Shift, Ctrl or Alt and should do nothing.
            static constexpr std::array<std::pair<Qt::Key, Qt::KeyboardModifiers>, 8> enters{
                std::pair{Qt::Key_Return, Qt::NoModifier}, std::pair{Qt::Key_Return, Qt::NoModifier},
                std::pair{Qt::Key_Return, Qt::NoModifier}, std::pair{Qt::Key_Enter, Qt::KeypadModifier},
                std::pair{Qt::Key_Return, Qt::ShiftModifier}, std::pair{Qt::Key_Return, Qt::ControlModifier},
                std::pair{Qt::Key_Return, Qt::AltModifier}, std::pair{Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier}};
            const auto [k, mods] = r.Of(enters);
            // The keypad modifier is taken out for the name alone; the key below is still sent
            // with it.
            a.description = QKeySequence(k | (mods & ~Qt::KeypadModifier)).toString();
            key(k, mods, QStringLiteral("\r"));
        } else if (roll < 52) {
            a.description = placeCaret() + QStringLiteral("Space");
            key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        } else if (roll < 59) {
            const bool back = r.Chance(40);
            a.description = back ? QStringLiteral("Shift+Tab") : QStringLiteral("Tab");
            if (back)
                key(Qt::Key_Backtab, Qt::ShiftModifier);
            else
                key(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        } else if (roll < 66) {
            static constexpr std::array<Qt::Key, 4> arrows{Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down};
            const Qt::Key k = r.Of(arrows);
            a.description = QKeySequence(k).toString();
            key(k);
        } else if (roll < 67) {
            a.description = QStringLiteral("Escape");
            key(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
        } else if (roll < 69) {
            // Editing that the model does not follow letter by letter.
            static constexpr std::array<std::pair<Qt::Key, Qt::KeyboardModifiers>, 4> edits{
                std::pair{Qt::Key_Backspace, Qt::NoModifier}, std::pair{Qt::Key_Delete, Qt::NoModifier},
                std::pair{Qt::Key_Z, Qt::ControlModifier}, std::pair{Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier}};
            const auto [k, mods] = r.Of(edits);
            a.description = QKeySequence(k | mods).toString();
            key(k, mods);
        } else if (roll < 87) {
            const Target t = RandomTarget(r);
            const std::optional<QPoint> at = PointOn(r, t);
            if (!at)
                return NextAction(r, m);
            MouseInput mouse{MouseInput::Click, t, *at, Target::Nothing, {}};
            const int kind = r.Below(100);
            if (kind < 70) {
                a.description = QStringLiteral("click on %1 at %2,%3");
            } else if (kind < 85) {
                mouse.kind = MouseInput::DoubleClick;
                a.description = QStringLiteral("double click on %1 at %2,%3");
            } else if (kind < 93) {
                mouse.kind = MouseInput::Drag;
                // Drawn again until it differs from the start, because a release inside the same
                // control would be a click and run its command.
                do
                    mouse.toTarget = RandomTarget(r);
                while (mouse.toTarget == t);
                const std::optional<QPoint> to = PointOn(r, mouse.toTarget);
                if (!to)
                    return NextAction(r, m);
                mouse.to = *to;
                // The name is added before the numbers are filled in below. This works because the
                // names hold no percent sign that arg would take for a place.
                a.description = QStringLiteral("drag from %1 at %2,%3 to ") + Name(mouse.toTarget);
            } else {
                mouse.kind = MouseInput::RightClick;
                a.description = QStringLiteral("right click on %1 at %2,%3");
            }
            a.description = a.description.arg(Name(t)).arg(at->x()).arg(at->y());
            a.inputs.push_back(mouse);
        } else if (roll < 93) {
            // 60 to 1159 wide and 40 to 839 high, so the window is often too small for its
            // controls and PointOn has to look for what is left visible.
            WindowInput w{WindowInput::Resize, QSize(60 + r.Below(1100), 40 + r.Below(800))};
            if (r.Chance(15))
                w.kind = WindowInput::Maximize;
            else if (r.Chance(20))
                w.kind = WindowInput::Normal;
            a.description = w.kind == WindowInput::Maximize ? QStringLiteral("maximize")
                          : w.kind == WindowInput::Normal   ? QStringLiteral("restore")
                              : QStringLiteral("resize to %1x%2").arg(w.size.width()).arg(w.size.height());
            a.inputs.push_back(w);
        } else {
            PaletteInput p;
            // The other 30 percent leave the color empty, which brings back the palette of the
            // start.
            if (r.Chance(70))
                p.button = QColor(QRgb(r.Next() & 0xFFFFFF));
            a.description = p.button ? QStringLiteral("the desktop's button color becomes ") + p.button->name()
                                     : QStringLiteral("the desktop's palette goes back");
            a.inputs.push_back(p);
        }
        return a;
    }

    void Perform(const Input& input, ChooserAnswerer& answerer)
    {
        // Input goes to the native window, not to a widget, so Qt itself finds the control under
        // the point or with the focus, as it does for a person.
        QWindow* window = Native(*form)->windowHandle();
        if (const auto* k = std::get_if<KeyInput>(&input)) {
            QTest::sendKeyEvent(QTest::Click, window, k->key, k->text, k->modifiers);
        } else if (const auto* m = std::get_if<MouseInput>(&input)) {
            switch (m->kind) {
            case MouseInput::Click:
                QTest::mouseClick(window, Qt::LeftButton, {}, m->at);
                break;
            case MouseInput::DoubleClick:
                // Both clicks are sent inside the one call below, and the first may open the
                // chooser. The flag therefore has to be set before the call and cleared right
                // after it.
                answerer.keyboardOnly = true;
                QTest::mouseDClick(window, Qt::LeftButton, {}, m->at);
                answerer.keyboardOnly = false;
                break;
            case MouseInput::Drag:
                QTest::mousePress(window, Qt::LeftButton, {}, m->at);
                // The move takes the pointer out of the pressed control before the release, which
                // makes the gesture a drag and not a click.
                QTest::mouseMove(window, m->to);
                QTest::mouseRelease(window, Qt::LeftButton, {}, m->to);
                break;
            case MouseInput::RightClick:
                QTest::mouseClick(window, Qt::RightButton, {}, m->at);
                // A context menu, if one opened, is closed as a person would.
                if (QWidget* popup = QApplication::activePopupWidget())
                    QTest::keyClick(popup->windowHandle(), Qt::Key_Escape);
                break;
            }
        } else if (const auto* c = std::get_if<ClipboardInput>(&input)) {
            QGuiApplication::clipboard()->setText(c->text);
        } else if (const auto* w = std::get_if<WindowInput>(&input)) {
            switch (w->kind) {
            case WindowInput::Resize: Native(*form)->resize(w->size); break;
            case WindowInput::Maximize: Native(*form)->showMaximized(); break;
            case WindowInput::Normal: Native(*form)->showNormal(); break;
            }
        } else if (const auto* p = std::get_if<PaletteInput>(&input)) {
            // Begins with the palette of the start and not the current one, so one change doesn't
            // pile on another.
            QPalette palette = startPalette;
            if (p->button)
                palette.setColor(QPalette::Button, *p->button);
            QApplication::setPalette(palette);
        }
    }

    void Feed(Model& model, const Input& input, std::deque<Opening>& openings, QStringList& problems)
    {
        if (const auto* k = std::get_if<KeyInput>(&input))
            model.Feed(*k, openings, problems);
        else if (const auto* m = std::get_if<MouseInput>(&input))
            model.Feed(*m, openings, problems);
        else if (const auto* c = std::get_if<ClipboardInput>(&input))
            model.clipboard = c->text;
        // Resizing and the palette change nothing the commands hold.
    }

    // Everything the window shows against the model.
    void Check(const Model& m, QStringList& problems)
    {
        // The text is built even when the check holds, so it has to cope with both cases, such as
        // no widget having the focus.
        const auto expect = [&problems](bool ok, const QString& what) {
            if (!ok)
                problems << what;
        };
        if (QWidget* modal = QApplication::activeModalWidget())
            problems << QStringLiteral("a modal window is left open: ") + modal->metaObject()->className();
        if (QWidget* popup = QApplication::activePopupWidget())
            problems << QStringLiteral("a popup is left open: ") + popup->metaObject()->className();
        // Hidden top-level windows are allowed, since a closed dialog may live on; a visible one
        // besides the form is a problem.
        for (QWidget* w : QApplication::topLevelWidgets())
            expect(w == Native(*form) || !w->isVisible(), QStringLiteral("another window is shown: ") + w->metaObject()->className());
        expect(Native(*form)->isVisible() && !Native(*form)->isMinimized(), QStringLiteral("the window is not shown"));
        // After a dialog closes the desktop activates the window again.
        expect(QTest::qWaitFor([this] { return QApplication::activeWindow() == Native(*form); }, 5000),
               QStringLiteral("the window did not become active again"));

        // Read after the wait above, because an application without an active window has no focus
        // widget and the check would fail too early.
        const QWidget* focus = QApplication::focusWidget();
        expect(focus == Widget(m.focus), QStringLiteral("the focus is on %1, should be on %2")
                                             .arg(focus ? focus->metaObject()->className() + (u' ' + focus->objectName())
                                                        : QStringLiteral("nothing"),
                                                  Name(m.focus)));
        // Both buttons are compared, so two default frames at once, or none, count as a problem as
        // well.
        expect(Native(form->Button1)->isDefault() == (m.focus != Target::Button2) &&
                   Native(form->Button2)->isDefault() == (m.focus == Target::Button2),
               QStringLiteral("the default frame is on the wrong button"));

        expect(form->ColorDialog1->Color == m.chooser, QStringLiteral("chooser color %1, should be %2")
                                                           .arg(Hex(form->ColorDialog1->Color)).arg(Hex(m.chooser)));
        const QStringList customColors = vcl::qt::ToQStringList(form->ColorDialog1->CustomColors);
        expect(customColors == m.CustomList(),
               QStringLiteral("custom colors %1, should be %2")
                   .arg(customColors.join(u' '), m.CustomList().join(u' ')));
        expect(form->Panel1->Color() == m.swatch, QStringLiteral("swatch %1, should be %2")
                                                      .arg(Hex(form->Panel1->Color())).arg(Hex(m.swatch)));
        const QString field = ToQString(form->Edit1->Text());
        expect(field == m.field, QStringLiteral("field %1, should be %2").arg(Show(field), Show(m.field)));
        const QString clipboard = QGuiApplication::clipboard()->text();
        expect(clipboard == m.clipboard,
               QStringLiteral("clipboard %1, should be %2").arg(Show(clipboard), Show(m.clipboard)));
        // The caret is compared only where the model knows it; at an unknown place neither the
        // selection nor the position is looked at.
        if (m.focus == Target::Edit1 && m.caret.kind == Model::Caret::All)
            expect(Native(form->Edit1)->selectedText() == m.field,
                   QStringLiteral("the field's text should be all selected, %1 is")
                       .arg(Show(Native(form->Edit1)->selectedText())));
        if (m.focus == Target::Edit1 && m.caret.kind == Model::Caret::At)
            expect(!Native(form->Edit1)->hasSelectedText() && Native(form->Edit1)->cursorPosition() == m.caret.at,
                   QStringLiteral("the caret should be at %1 with nothing selected").arg(m.caret.at));

        // Compared with the places measured before the first action: resizing, maximizing and
        // palette changes must leave the controls where they are.
        for (Target t : Controls)
            expect(Widget(t)->geometry() == design[std::size_t(t)], Name(t) + QStringLiteral(" has moved"));
    }

private slots:
    void initTestCase()
    {
        vcl::Application->CreateForm(form);
        form->Show();
        // The checks need an active window with a focus widget, so nothing starts before the
        // desktop has activated the form.
        QVERIFY(QTest::qWaitForWindowActive(Native(*form)));
    }

    void randomUse()
    {
        const std::uint64_t seed = EnvNumber("DOVERAR_SEED", 1);
        const std::uint64_t count = EnvNumber("DOVERAR_ACTIONS", 1500);
        const bool trace = qEnvironmentVariableIntValue("DOVERAR_TRACE") != 0;
        qInfo("seed %llu, %llu actions", static_cast<unsigned long long>(seed), static_cast<unsigned long long>(count));

        // Taken before the first action, since later changes of palette start from this copy and
        // the controls are compared with these places.
        startPalette = QApplication::palette();
        for (Target t : Controls)
            design[std::size_t(t)] = Widget(t)->geometry();

        Model model;
        model.clipboard = QStringLiteral("before the program");
        // Gives the clipboard a known text, so that the first comparison doesn't depend on what
        // the desktop held before.
        QGuiApplication::clipboard()->setText(model.clipboard);

        Random random(seed);
        QStringList problems;
        std::deque<QString> recent;
        int chosen = 0, confirmed = 0;
        // The untouched window must already match the model; otherwise the first action would be
        // blamed for a difference that was there before.
        Check(model, problems);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));

        for (std::uint64_t index = 0; index < count; ++index) {
            const Action action = NextAction(random, model);
            const QString line = QStringLiteral("#%1 %2").arg(index).arg(action.description);
            if (trace)
                qInfo().noquote() << line;
            recent.push_back(line);

            std::deque<Opening> openings;
            {
                // The answerer lives only while the action runs. The openings are moved out before
                // it goes, and its filter is off again when the model is fed and the window
                // checked.
                ChooserAnswerer answerer(random, problems);
                for (const Input& input : action.inputs)
                    Perform(input, answerer);
                openings = std::move(answerer.openings);
            }
            for (const Opening& o : openings) {
                ++chosen;
                confirmed += o.confirmed;
                const QString opened = QStringLiteral("    the chooser opened on %1%2%3, %4 by %5")
                                           .arg(Hex(o.preset), o.pick ? QStringLiteral(", picked ") + Hex(*o.pick) : QString())
                                           .arg(o.customSets.empty() ? QString() : QStringLiteral(", custom colors set"))
                                           .arg(o.confirmed ? QStringLiteral("confirmed") : QStringLiteral("cancelled"), o.how);
                if (trace)
                    qInfo().noquote() << opened;
                recent.push_back(opened);
            }
            // The model runs after the whole action, when the chooser's answers are known. Its
            // commands take the openings from the front, in the order in which they happened.
            for (const Input& input : action.inputs)
                Feed(model, input, openings, problems);
            if (model.edited) {
                // After Backspace, Delete or undo the window's own text becomes the expected one,
                // so the field's text isn't tested in this round, but what is later done with it
                // is.
                model.field = ToQString(form->Edit1->Text());
                model.edited = false;
            }
            // Each command has taken its opening by now, so what is left was opened without a
            // reason in the model.
            if (!openings.empty())
                problems << QStringLiteral("the chooser opened %1 times more than it should").arg(openings.size());
            Check(model, problems);
            // Keeps the last 16 lines for the report. Lines about the chooser count too, so fewer
            // than 16 actions may be listed.
            while (recent.size() > 16)
                recent.pop_front();

            if (!problems.isEmpty()) {
                QStringList report{QStringLiteral("seed %1, action %2 of %3: %4")
                                       .arg(seed).arg(index).arg(count).arg(action.description)};
                report << problems;
                report << QStringLiteral("the last actions:");
                for (const QString& r : recent)
                    report << QStringLiteral("  ") + r;
                // The index starts at 0, so index + 1 actions make the replay end with the one
                // that failed: action 41 needs 42.
                report << QStringLiteral("replay: DOVERAR_SEED=%1 DOVERAR_ACTIONS=%2 DOVERAR_TRACE=1 %3")
                              .arg(seed).arg(index + 1).arg(QCoreApplication::applicationFilePath());
                QFAIL(qPrintable(report.join(u'\n')));
            }
        }
        qInfo("the chooser opened %d times, %d confirmed; %d values applied, %d of them read",
              chosen, confirmed, model.applies, model.appliesRead);
        // A run proves little if it confirmed no chooser or cancelled none, or if the applied
        // texts all read or all failed. So both outcomes must have come up, and a very short run
        // may not get that far.
        QVERIFY(confirmed > 0 && confirmed < chosen && model.appliesRead > 0 && model.appliesRead < model.applies);
    }
};

} // namespace

VCL_TEST_MAIN(RandomUseTest)

#include "random_use_test.moc"
