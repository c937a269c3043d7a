/*
 * Carries questions and refusals out of an attempt as stored state. ask and refuse only record a
 * box; run shows pending questions between passes, and showRefusal comes after the last.
 */
#include "stock/engineattempt.h"

#include "dao/dao.h"
#include "shared/withmovement.h"

namespace stock {

namespace {

// Text, title and style together identify a question, so a changed figure in the text asks again.
std::string keyOf(const Box& box) {
  return box.title + "\n" + box.text + "\n" + std::to_string(box.style);
}

}  // namespace

std::optional<ui::MsgBoxResult> EngineBoxes::ask(const Box& box) {
  if (const auto it = answers_.find(keyOf(box)); it != answers_.end()) return it->second;
  pending_ = box;
  return std::nullopt;
}

void EngineBoxes::refuse(const Box& box, std::function<void()> focus) {
  refusal_ = box;
  focus_ = std::move(focus);
}

bool EngineBoxes::run(const host::DataRoutine& routine, const std::function<void()>& attempt) {
  for (;;) {
    const bool ok = host::runDataRoutine(routine, [&] {
      // Both are cleared for each pass, while answers_ survives so that reruns get past questions
      // already answered.
      pending_.reset();
      refusal_.reset();
      if (!shared::movementAllowed()) {
        // A box without text: showRefusal displays nothing but returns true.
        refusal_ = Box{};  // the caller says why
        return;
      }
      attempt();
      if (!stopped()) shared::movementWritten();
    });
    if (!ok) return false;
    if (!pending_) return true;
    const Box question = *pending_;
    pending_.reset();
    answers_[keyOf(question)] = ui::MsgBox(question.text, question.style, question.title);
  }
}

bool EngineBoxes::showRefusal() {
  if (!refusal_) return false;
  if (!refusal_->text.empty())
    host::ignoreErrors([&] { ui::MsgBox(refusal_->text, refusal_->style, refusal_->title); });
  if (focus_) host::ignoreErrors(focus_);
  return true;
}

Savepoint::Savepoint() {
  dao::BeginTrans();
}

Savepoint::~Savepoint() {
  if (open_) host::ignoreErrors([] { dao::Rollback(); });
}

void Savepoint::commit() {
  // Cleared before the call, so an error in it does not make the destructor roll back as well.
  open_ = false;
  dao::CommitTrans();
}

void Savepoint::rollback() {
  open_ = false;
  dao::Rollback();
}

}  // namespace stock
