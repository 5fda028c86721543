// Runs a session script through the core natively and writes each call's
// view, one JSON line per call: the reference the WebAssembly module must
// match byte for byte (session_script.mjs runs the same script there).
//
//   start SEED | training T | select | test all|T,T,… | cancel | command NAME
//   answer yes|no | heading TEXT | close | box T TEXT | enter T | boxclick T
//   fkey K KEY | ftext K TEXT | click X Y | print | right
// "right" types the right answer of every task on the screen, as a pupil
// would: into the text boxes, or key by key into the fraction editor.
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "session/session.h"
#include "session/view_json.h"

namespace {
using namespace ruko;

std::unique_ptr<Session> session;

void Show(const Outcome& o) { std::cout << ViewJson(*session, o) << '\n'; }

std::vector<int> Types(const std::string& list) {
    std::vector<int> out;
    if (list == "all") {
        for (int t = 1; t <= kTypeCount; ++t) out.push_back(t);
        return out;
    }
    std::stringstream in(list);
    for (std::string item; std::getline(in, item, ',');) out.push_back(std::stoi(item));
    return out;
}

void TypeRightAnswers() {
    const std::vector<std::string> answers = session->RightAnswers();
    if (!session->engine().FractionMode()) {
        for (std::size_t t = 1; t <= answers.size(); ++t) {
            Show(session->BoxText(static_cast<int>(t), answers[t - 1]));
            Show(session->BoxEnter(static_cast<int>(t)));
        }
        return;
    }
    const FractionEditorView& v = session->flow().editor().view();
    int focus = v.focus;
    unsigned serial = v.focusSerial;
    for (const std::string& keys : answers) {
        for (const char k : keys) {
            const std::string before = v.boxes[static_cast<std::size_t>(focus - 1)].text.bytes();
            const Outcome o = session->FractionKey(focus, k == '\r' ? std::string("Enter") : std::string(1, k));
            Show(o);
            if (o.passes) Show(session->FractionText(focus, before + k));
            if (v.focusSerial != serial) {
                serial = v.focusSerial;
                focus = v.focus;
            }
        }
    }
}
}  // namespace

int main() {
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::stringstream in(line);
        std::string op;
        in >> op;
        std::string rest;
        std::getline(in >> std::ws, rest);
        if (op == "start") {
            session = std::make_unique<Session>(std::stoull(rest));
            Show({});
            continue;
        }
        if (!session) return 2;
        std::stringstream args(rest);
        int a = 0, b = 0;
        std::string text;
        if (op == "training") Show(session->Training(std::stoi(rest)));
        else if (op == "select") Show(session->OpenTestSelection());
        else if (op == "test") Show(session->StartTest(Types(rest)));
        else if (op == "cancel") Show(session->CancelTestSelection());
        else if (op == "command") Show(session->Command(rest));
        else if (op == "answer") Show(session->AnswerQuestion(rest == "yes"));
        else if (op == "heading") Show(session->SetHeading(rest));
        else if (op == "close") Show(session->CloseDialog());
        else if (op == "print") Show(session->PrintScreen());
        else if (op == "box") {
            args >> a;
            std::getline(args >> std::ws, text);
            Show(session->BoxText(a, text));
        }
        else if (op == "enter") Show(session->BoxEnter(std::stoi(rest)));
        else if (op == "boxclick") Show(session->BoxClick(std::stoi(rest)));
        else if (op == "fkey" && (args >> a >> text)) Show(session->FractionKey(a, text));
        else if (op == "ftext" && (args >> a)) {
            std::getline(args >> std::ws, text);
            Show(session->FractionText(a, text));
        } else if (op == "click" && (args >> a >> b)) Show(session->PictureClick(a, b));
        else if (op == "area" && (args >> a >> b)) Show(session->SetArea(a, b));
        else if (op == "zoom") Show(session->Zoom(rest));
        else if (op == "right") TypeRightAnswers();
        else if (op == "picture") std::cout << PictureJson(*session) << '\n';
        else {
            std::fprintf(stderr, "session_script: cannot read \"%s\"\n", line.c_str());
            return 2;
        }
    }
    return 0;
}
