/*
 * Gives the engine interface the parts that need no engine of their own: attribute lookup on a
 * selection element, the display form of a document read, and one-query shortcuts routed through
 * the batched Query.
 */
#include "editor_engine.h"

namespace scribwell {

QString EngineElement::Attribute(const QString& name) const {
    auto found = attributes.find(name);
    return found == attributes.end() ? QString() : found->second;
}

EditorEngine::~EditorEngine() = default;

std::string EditorEngine::DocumentHtml() {
    EngineRead read = ReadDocumentHtml();
    switch (read.status) {
        case ReadStatus::Ok:
            return std::move(read.text);
        case ReadStatus::Busy:
            return kBusy;
        case ReadStatus::Failed:
            break;
    }
    return kError;
}

bool EditorEngine::QueryEnabled(const QString& command) {
    // Each shortcut sends a batch of one query and reads its single answer.
    return Query({{QueryKind::Enabled, command}}).front().toBool();
}

bool EditorEngine::QueryState(const QString& command) { return Query({{QueryKind::State, command}}).front().toBool(); }

QString EditorEngine::QueryValue(const QString& command) {
    return Query({{QueryKind::Value, command}}).front().toString();
}

}  // namespace scribwell
