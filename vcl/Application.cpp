#include "Application.h"

#include "Forms.h"
#include "SysUtils.h"
#include "private/Layer.h"

namespace vcl {

TApplication* Application = nullptr;

void TApplication::Initialize()
{
    // Everything the application needs was set up when it was constructed.
}

void TApplication::Adopt(std::unique_ptr<TForm> form)
{
    if (!mainForm_)
        mainForm_ = form.get();
    forms_.push_back(std::move(form));
}

String ProgramTitle(std::u16string_view filePath)
{
    const std::size_t slash = filePath.find_last_of(u"/\\");
    std::u16string_view name = slash == filePath.npos ? filePath : filePath.substr(slash + 1);
    name = name.substr(0, name.find(u'.'));
    if (name.size() <= 1)
        return String(name);
    // Appended rather than added: GCC 12 sees an overlap in operator+ at -O2 that is not there.
    String title(name.substr(0, 1));
    title += AnsiLowerCase(String(name.substr(1)));
    return title;
}

String ExceptionText(const std::exception& e)
{
    String text = Utf8ToString(e.what());
    if (!text.empty() && text.back() > u'.')
        text += u'.';
    return text;
}

} // namespace vcl
