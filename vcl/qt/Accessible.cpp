/*
 * Gives Qt's accessibility layer interfaces for the layer's own widgets. Qt passes a class name
 * and an object to Factory, which picks an interface by comparing names, or returns null for a
 * class it does not handle. A well grid becomes a table that makes its cell interfaces on demand
 * and deletes them in its destructor, while the cells read color, mark and focus live from the
 * grid. The two color planes share a slider template whose subclasses supply the value and its
 * setter. InstallAccessibleFactory must have run before Qt first asks for one of these widgets'
 * interfaces.
 */
#include "Accessible.h"

#include "QtColorChooser.h"
#include "QtColorChooserParts.h"
#include "QtNative.h"
#include "X11Loupe.h"
#include "Widgets.h"

#include <QAccessibleWidget>
#include <QPointer>

#include <vector>

namespace vcl {

namespace {

// One well of a grid. It has no object of its own: the grid owns it and
// removes it from Qt's registry when the grid's interface goes.
class TWellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // The index is fixed for the life of the interface, so a cell always stands for the same
    // position, whatever color the well has at the time.
    TWellAccessible(TColorWellGrid* grid, int index) : grid_(grid), index_(index) {}

    // A registered cell can be asked after its grid is destroyed. The guarded pointer is null by
    // then, and the test on count() keeps index_ within the wells.
    bool isValid() const override { return grid_ && index_ < grid_->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }
    // The parent is looked up through Qt and not stored, so the cell holds no pointer to the table
    // interface that could go stale.
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(grid_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    // The name is composed from the well's present color at each request, so nothing has to be
    // updated here when a well is recolored.
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? qt::ColorName(grid_->color(index_)) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect cell = grid_->cellRect(index_);
        // cellRect is in the grid's own coordinates and Qt expects screen coordinates. Only the
        // corner is mapped, the size stays as it is.
        return QRect(grid_->mapToGlobal(cell.topLeft()), cell.size());
    }

    QAccessible::Role role() const override { return QAccessible::Cell; }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        // For a dead grid the default state is returned, before any of the lines below follows the
        // pointer.
        if (!isValid())
            return s;
        s.invisible = !grid_->isVisible();
        s.focusable = true;
        // Focus and selection are separate: the keyboard can be on well 9 while well 3 carries the
        // mark. A cell is focused only while the grid itself has the keyboard.
        s.focused = grid_->hasFocus() && grid_->current() == index_;
        s.selectable = true;
        s.selected = grid_->selected() == index_;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast to the table cell base must come before the conversion to void*. With two base
        // classes the addresses differ, and Qt casts the result straight back to the cell
        // interface.
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    bool isSelected() const override { return isValid() && grid_->selected() == index_; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    // Wells are numbered row by row. With 8 columns, index 10 gives column 10 % 8 = 2 and row 10 /
    // 8 = 1; cellAt does the reverse. Without a grid both answers are -1.
    int columnIndex() const override { return grid_ ? index_ % grid_->columns() : -1; }
    int rowIndex() const override { return grid_ ? index_ / grid_->columns() : -1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    // Becomes null by itself when the grid is destroyed; the methods that use the grid directly
    // test it first.
    QPointer<TColorWellGrid> grid_;
    int index_;
};

// A grid of wells as a table: rows and columns of cells, one selected at most.
class TWellGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    // The list of ids gets its length here, one zero per well, and child() checks against that
    // length. A grid whose count grew later would have wells that child() does not reach.
    explicit TWellGridAccessible(TColorWellGrid* grid)
        : QAccessibleWidget(grid, QAccessible::Table), wells_(std::size_t(grid->count()), 0)
    {
    }

    ~TWellGridAccessible() override
    {
        // Qt's registry owns a registered interface until it is deleted by id. The cells have no
        // QObject whose end would remove them, so it must happen here; wells that were never asked
        // for have id 0 and are skipped.
        for (QAccessible::Id id : wells_)
            if (id)
                QAccessible::deleteAccessibleInterface(id);
    }

    // The cast holds because the constructor accepts nothing but a TColorWellGrid.
    TColorWellGrid* grid() const { return static_cast<TColorWellGrid*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override { return grid()->count(); }

    // Makes the cell on the first request and returns the same one afterwards. The child index
    // equals the well index, and the grid relies on this when it names a well with setChild in its
    // events.
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= int(wells_.size()))
            return nullptr;
        // A reference, so that the new id is stored in the list; a copy would register another
        // cell at each call.
        QAccessible::Id& id = wells_[std::size_t(index)];
        if (!id)
            id = QAccessible::registerAccessibleInterface(new TWellAccessible(grid(), index));
        return QAccessible::accessibleInterface(id);
    }

    int indexOfChild(const QAccessibleInterface* well) const override
    {
        // Compares only with cells that exist already. Calling child() here would build an
        // interface for every well just to find one. A foreign interface gives -1.
        for (std::size_t i = 0; i < wells_.size(); ++i)
            if (wells_[i] && QAccessible::accessibleInterface(wells_[i]) == well)
                return int(i);
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Qt asks in screen coordinates, wellAt expects the grid's own. A negative result means
        // that no well lies there.
        const int well = grid()->wellAt(grid()->mapFromGlobal(QPoint(x, y)));
        return well >= 0 ? child(well) : nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        // The cell under the keyboard, which need not be the selected one; null while another
        // widget has the focus.
        return grid()->hasFocus() ? child(grid()->current()) : nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        // Both limits must be checked before the index is computed. With 8 columns, row 0 and
        // column 8 would otherwise give 8, which is the first well of row 1.
        if (row < 0 || row >= grid()->rows() || column < 0 || column >= grid()->columns())
            return nullptr;
        return child(row * grid()->columns() + column);
    }
    // A negative selected() means that no well is marked, so the count is 0 or 1 and agrees with
    // selectedCells.
    int selectedCellCount() const override { return grid()->selected() >= 0 ? 1 : 0; }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        if (grid()->selected() < 0)
            return {};
        return {child(grid()->selected())};
    }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    // Selection is by single well, so whole rows and columns are never reported as selected and
    // requests to select them are refused.
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return grid()->columns(); }
    int rowCount() const override { return grid()->rows(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    // Indexed by well; 0 means that the cell has not been made yet. Mutable because child() is
    // const in Qt's interface and fills the list.
    mutable std::vector<QAccessible::Id> wells_;
};

// A plane that a screen reader presents as a slider: its value is what the
// keys change, and setting it sets the point as the user would.
template <class Plane>
class TPlaneAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    // The maximum is passed in because each plane takes it from a different axis.
    TPlaneAccessible(Plane* plane, int maximum) : QAccessibleWidget(plane, QAccessible::Slider), maximum_(maximum) {}

    Plane* plane() const { return static_cast<Plane*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        // The value is told as a whole number taken from the subclass's currentValue; name and
        // description come from the widget as usual.
        if (t == QAccessible::Value)
            return QString::number(currentValue().toInt());
        return QAccessibleWidget::text(t);
    }

    QVariant maximumValue() const override { return maximum_; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    int maximum_;
};

// Maps the slider to the horizontal axis of the field, so its maximum is the plane's Across.
class THueSatAccessible : public TPlaneAccessible<THueSatField> {
public:
    explicit THueSatAccessible(THueSatField* field) : TPlaneAccessible(field, PlaneMax(TPlane::HueSat).Across) {}
    // The hue is the value, the saturation is told in the description.
    QVariant currentValue() const override { return plane()->hue(); }
    // Only the hue is replaced. The present saturation is passed along, since the call takes a
    // whole point.
    void setCurrentValue(const QVariant& value) override { plane()->setPointAsUser({value.toInt(), plane()->sat()}); }
};

// Maps the slider to the vertical axis of the bar: the maximum is the plane's Up, and the
// luminance is the second coordinate of the point, with 0 for the first.
class TLuminanceAccessible : public TPlaneAccessible<TLuminanceBar> {
public:
    explicit TLuminanceAccessible(TLuminanceBar* bar) : TPlaneAccessible(bar, PlaneMax(TPlane::Luminance).Up) {}
    QVariant currentValue() const override { return plane()->lum(); }
    void setCurrentValue(const QVariant& value) override { plane()->setPointAsUser({0, value.toInt()}); }
};

// A dialog that says, as its window does to the window manager, that it
// holds the program's input while it is open.
class TDialogAccessible : public QAccessibleWidget {
public:
    explicit TDialogAccessible(QWidget* dialog) : QAccessibleWidget(dialog, QAccessible::Dialog) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Set after the base class has filled in the state, and read from the widget each time, so
        // it follows the dialog's present modality.
        s.modal = widget()->isModal();
        return s;
    }
};

// True for the exact class name only. Qt asks the factory again with the names of the base
// classes, so a subclass is matched when its turn comes to the listed base.
template <class T>
bool Is(const QString& className)
{
    return className == QLatin1String(T::staticMetaObject.className());
}

// The new interface passes to Qt, which keeps and deletes it. Null lets Qt go on to the base class
// or to its own interfaces.
QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    // Both kinds of cast here rest on a test made before: this one on isWidgetType, those below on
    // the class name.
    auto* widget = static_cast<QWidget*>(object);
    // A top-level plain widget would be a "filler"; the form is a frame,
    // named by its caption.
    if (Is<qt::FormWidget>(className))
        return new QAccessibleWidget(widget, QAccessible::Window);
    // Color fields, each described by the color it shows: the swatch (by its
    // value), the chooser's preview and the screen loupe.
    if (Is<qt::PanelWidget>(className) || Is<TColorPreview>(className) || Is<TX11Loupe>(className))
        return new QAccessibleWidget(widget, QAccessible::ColorChooser);
    if (Is<TColorChooser>(className))
        return new TDialogAccessible(widget);
    if (Is<TColorWellGrid>(className))
        return new TWellGridAccessible(static_cast<TColorWellGrid*>(widget));
    if (Is<THueSatField>(className))
        return new THueSatAccessible(static_cast<THueSatField*>(widget));
    if (Is<TLuminanceBar>(className))
        return new TLuminanceAccessible(static_cast<TLuminanceBar*>(widget));
    return nullptr;
}

} // namespace

void InstallAccessibleFactory()
{
    // A local static is initialized once, so repeated calls from many widgets install nothing
    // further. The comma expression turns the void call into a value that can initialize it.
    static const bool installed = (QAccessible::installFactory(Factory), true);
    Q_UNUSED(installed);
}

} // namespace vcl
