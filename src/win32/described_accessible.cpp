/*
 * Wraps a window's standard client accessible object in a COM object of its own. That object
 * answers name, description and role for the window itself from a ScreenReaderText, and hands
 * every other call to the standard object. AnswerWithDescribedObject builds one for each
 * WM_GETOBJECT that asks for the client. It passes the object to LresultFromObject, which takes
 * its own reference, and then drops the creator's reference, so the object lives exactly as long
 * as the screen reader's hold on it.
 */
#include "win32/described_accessible.h"

#include <oleacc.h>

namespace tindrel {

namespace {

// The overrides apply only when the question is about the window itself; children keep whatever
// the standard object says of them.
bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// The standard accessible object of a window, answering for it in every
// respect but the text put in. A screen reader in another process reaches
// it through the COM proxy that LresultFromObject hands out.
class DescribedAccessible final : public IAccessible {
 public:
  // Takes over the caller's reference to the standard object, which the destructor gives back.
  DescribedAccessible(IAccessible* standard, ScreenReaderText text)
      : standard_(standard), text_(std::move(text)) {}
  DescribedAccessible(const DescribedAccessible&) = delete;
  DescribedAccessible& operator=(const DescribedAccessible&) = delete;

  // IAccessible derives from IDispatch, which derives from IUnknown, so one pointer serves all
  // three. Any other interface is refused, even if the standard object has it.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == __uuidof(IAccessible)) {
      *object = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override {
    // The count is changed with interlocked operations so it stays right if calls arrive on more
    // than one thread.
    return static_cast<ULONG>(InterlockedIncrement(&references_));
  }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&references_);
    // The destructor is private, so this is the only way an object ends.
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    // An empty name falls back to the standard object's, which is usually the caption.
    if (IsSelf(child) && !text_.name.empty()) return Answer(text_.name, name);
    return standard_->get_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    if (IsSelf(child) && !text_.description.empty()) return Answer(text_.description, description);
    return standard_->get_accDescription(child, description);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    // A zero role keeps the standard one. For example, {{}, {}, ROLE_SYSTEM_DIALOG} changes only
    // the role and keeps the standard name and description.
    if (!IsSelf(child) || text_.role == 0) return standard_->get_accRole(child, role);
    // The out VARIANT is initialised before it is filled, so it holds no stale type.
    VariantInit(role);
    role->vt = VT_I4;
    role->lVal = text_.role;
    return S_OK;
  }

  // The rest is the standard object's.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return standard_->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return standard_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return standard_->GetIDsOfNames(id, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                   DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                   UINT* argumentError) override {
    return standard_->Invoke(member, id, locale, flags, parameters, result, exception,
                             argumentError);
  }
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return standard_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    return standard_->get_accChildCount(count);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    return standard_->get_accChild(child, object);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return standard_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return standard_->get_accState(child, state);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return standard_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    return standard_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return standard_->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
    return standard_->get_accFocus(child);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
    return standard_->get_accSelection(children);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return standard_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    return standard_->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override {
    return standard_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    return standard_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override {
    return standard_->accHitTest(left, top, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return standard_->accDoDefaultAction(child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return standard_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return standard_->put_accValue(child, value);
  }

 private:
  // This releases the reference to the standard object that the constructor took over.
  ~DescribedAccessible() { standard_->Release(); }

  // Copies with an explicit length, so the BSTR holds exactly the wstring's characters. The caller
  // owns and frees it, and a failed allocation is reported as E_OUTOFMEMORY.
  static HRESULT Answer(const std::wstring& text, BSTR* answer) {
    *answer = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *answer ? S_OK : E_OUTOFMEMORY;
  }

  IAccessible* standard_;
  ScreenReaderText text_;
  // The count starts at 1 for the creator's reference, which AnswerWithDescribedObject gives back
  // once LresultFromObject holds its own.
  LONG references_ = 1;
};

}  // namespace

LRESULT AnswerWithDescribedObject(HWND window, WPARAM wParam, LPARAM lParam,
                                  const ScreenReaderText& text) {
  // Object ids are negative LONGs carried in the low 32 bits of lParam. Narrowing through DWORD to
  // LONG makes the comparison hold on 64-bit builds too.
  if (static_cast<LONG>(static_cast<DWORD>(lParam)) != OBJID_CLIENT) return 0;
  IAccessible* standard = nullptr;
  // On failure nothing is built, and 0 lets the window's own procedure answer.
  if (FAILED(CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                       reinterpret_cast<void**>(&standard))))
    return 0;
  auto* described = new DescribedAccessible(standard, text);
  const LRESULT answer = LresultFromObject(__uuidof(IAccessible), wParam, described);
  described->Release();  // the answer holds its own reference
  // A negative result is a failed HRESULT; 0 is returned instead, so the caller falls back to the
  // default answer.
  return answer < 0 ? 0 : answer;
}

}  // namespace tindrel
