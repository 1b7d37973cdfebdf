#pragma once
// A character limit for multi-line text, the counterpart of QLineEdit::setMaxLength: text
// typed or pasted past the limit is cut where it was inserted.

class QTextDocument;

// 0 or less: no limit. Calling again replaces the limit.
void vkMetinSiniriKoy(QTextDocument *document, int maxLength);
int vkMetinSiniri(const QTextDocument *document); // 0: none
