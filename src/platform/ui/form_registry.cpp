// The one instance of each window class, the windows known by name, and modal scripts.
#include <QCoreApplication>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <map>
#include <optional>

#include "ui/carrying.h"
#include "ui/form.h"
#include "vb/links.h"

namespace ui {
namespace {

struct Instances {
  // The instances of each window class: the first made first, each further one for a piece of
  // work that found the others held by other work.
  std::map<std::type_index, std::vector<std::unique_ptr<Form>>> forms;
  std::vector<std::unique_ptr<Form>> retired;  // destroyed from a handler, deleted once none runs
  bool cleanupRegistered = false;
};

Instances& instances() {
  static Instances* all = new Instances;  // kept until the application object goes
  return *all;
}

// The windows are Qt widgets: they go before the application object does.
void destroyAtExit() {
  instances().forms.clear();
  instances().retired.clear();
}

std::map<std::string, std::function<Form&()>>& registry() {
  static std::map<std::string, std::function<Form&()>> r;
  return r;
}

}  // namespace

struct ModalScript::State {
  std::map<std::string, std::function<void(Form&)>> hooks;
  std::vector<std::string> shown;
  int unexpected = 0;
  State* previous = nullptr;
};

namespace {
ModalScript::State* currentModal = nullptr;
}  // namespace

namespace detail {

Form& instance(std::type_index type, const std::function<std::unique_ptr<Form>()>& make) {
  Instances& all = instances();
  if (!all.cleanupRegistered && QCoreApplication::instance() != nullptr) {
    qAddPostRoutine(destroyAtExit);
    all.cleanupRegistered = true;
  }
  std::vector<std::unique_ptr<Form>>& made = all.forms[type];
  if (made.empty()) made.push_back(make());
  Form& first = *made.front();
  const std::shared_ptr<void> work = captureContext();
  if (first.singleInstance_ || !work) return first;
  // The one loaded for this work.
  for (const auto& f : made)
    if (f->loaded_ && f->work_.lock() == work) return *f;
  // One that ended work left open for work of this kind: it works for this work from now on, its
  // caption naming this work's site. A window waiting modally stays with the handler that waits.
  for (const auto& f : made) {
    if (!f->loaded_ || f->modal_ || !detail::takesOver(f->work_.lock(), work)) continue;
    f->work_ = work;
    if (f->carried_) {
      f->carried_ = work;
      f->setCaption(f->caption_);
    }
    return *f;
  }
  // One that no live work holds: it is this work's from now on.
  for (const auto& f : made) {
    if (f->loaded_ && !f->work_.expired()) continue;
    if (f->loaded_) f->work_ = work;
    return *f;
  }
  made.push_back(make());
  return *made.back();
}

}  // namespace detail

void registerForm(const std::string& name, std::function<Form&()> get) {
  registry()[name] = std::move(get);
}

std::vector<std::string> registeredForms() {
  std::vector<std::string> names;
  for (const auto& [name, get] : registry()) names.push_back(name);
  return names;
}

Form* formByName(const std::string& name) {
  const auto it = registry().find(name);
  return it == registry().end() ? nullptr : &it->second();
}

std::vector<Form*> liveForms() {
  std::vector<Form*> out;
  for (auto& [type, made] : instances().forms)
    for (auto& f : made) out.push_back(f.get());
  return out;
}

bool saveSnapshot(Form& form, const std::string& pngFile) {
  QWidget* window = form.window();
  std::optional<vb::RefusedLink> refused;
  const vb::HeldPlace place = vb::heldPlaceOf(pngFile, refused);
  return window != nullptr && !refused && window->grab().save(QString::fromStdString(place.held()), "PNG");
}

// From a handler, the windows go at once and the window objects once no handler runs (the next
// call outside a handler, or the end): the running handler may be one of theirs.
void destroyForms() {
  Instances& all = instances();
  if (detail::handlersRunning()) {
    for (auto& [type, made] : all.forms)
      for (auto& f : made) {
        f->discardWindow();
        all.retired.push_back(std::move(f));
      }
    all.forms.clear();
    return;
  }
  all.forms.clear();
  all.retired.clear();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// ---- ModalScript

ModalScript::ModalScript() : state_(new State) {
  state_->previous = currentModal;
  currentModal = state_;
}

ModalScript::~ModalScript() {
  currentModal = state_->previous;
  delete state_;
}

ModalScript& ModalScript::on(const std::string& formName, std::function<void(Form&)> hook) {
  state_->hooks[formName] = std::move(hook);
  return *this;
}

const std::vector<std::string>& ModalScript::shown() const {
  return state_->shown;
}
int ModalScript::unexpected() const {
  return state_->unexpected;
}

bool ModalScript::active() {
  return currentModal != nullptr;
}

void ModalScript::run(Form& form, const std::string& key) {
  State* s = currentModal;
  s->shown.push_back(key);
  const auto it = s->hooks.find(key);
  if (it == s->hooks.end()) {
    if (key.rfind("PopupMenu:", 0) != 0) ++s->unexpected;
    return;
  }
  const auto hook = it->second;
  hook(form);
}

}  // namespace ui
