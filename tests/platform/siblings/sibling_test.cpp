#include "siblings/sibling.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "host/bus_standin.h"
#include "hostlib/kelvast.h"

namespace {

TEST(Sibling, AbsentWhenNotOnTheBus) {
  EXPECT_FALSE(siblings::Sibling::create("sorbeck.clsmain"));
  EXPECT_EQ(siblings::findBusName("sorbeck.clsmain"), "");
}

TEST(Sibling, FoundWithoutRegardToCaseAndAnswersFolders) {
  // Declared before the sibling, so it is still there when the sibling is destroyed.
  StandInProcess dravlin("Dravlin.ClsMain", "/opt/dravlin", "/srv/dravlin/data");
  ASSERT_TRUE(dravlin.ok());
  auto sibling = siblings::Sibling::create("dravlin.clsmain");
  ASSERT_TRUE(sibling);
  EXPECT_EQ(sibling->busName(), "Dravlin.ClsMain");
  EXPECT_EQ(sibling->CLOC(), "/opt/dravlin");
  EXPECT_EQ(sibling->DLOC(), "/srv/dravlin/data");

  // The key is compared upper-cased and trimmed; a wrong key is ignored.
  sibling->SetOverride("/srv/site2", "wrong");
  EXPECT_EQ(sibling->DLOC(), "/srv/dravlin/data");
  sibling->SetOverride(" /srv/site2 ",
                       " " + QString::fromStdString(siblings::addInKey()).toLower().toStdString());
  // The folder is trimmed and upper-cased like the key: " /srv/site2 " comes back as "/SRV/SITE2".
  EXPECT_EQ(sibling->DLOC(), "/SRV/SITE2");
  // An empty folder with the right key ends the override.
  sibling->SetOverride("", siblings::addInKey());
  EXPECT_EQ(sibling->DLOC(), "/srv/dravlin/data");

  EXPECT_THROW(sibling->call("NoSuchMember"), siblings::Error);
}

TEST(Sibling, SendMailWritesAnEmlIntoTheOutbox) {
  QTemporaryDir outbox;
  StandInProcess corvane("Corvane.clsMain", "/opt/corvane", "/srv/corvane", outbox.path().toStdString());
  ASSERT_TRUE(corvane.ok());
  auto mail = siblings::Sibling::create("corvane.clsmain");
  ASSERT_TRUE(mail);

  // Fields go by position, and those not set stay empty: 12 becomes the To line, 17 the subject
  // and 18 the body.
  std::vector<std::string> texts(19);
  texts[0] = hostlib::accessValue();
  texts[3] = "TALLIMAR";
  texts[6] = "Jo Smith";
  texts[7] = "jo@site.example";
  texts[12] = "stores@site.example";
  texts[17] = "Item added to Inventory: PUMP-7";
  texts[18] = "<p>PUMP-7</p>";
  EXPECT_EQ(mail->SendMail(texts, 0), "");
  EXPECT_EQ(mail->SendMail(texts, 0, {"/tmp/a.pdf"}), "");

  texts[0] = "WRONG";
  // A refusal comes back as a non-empty text, not as an exception.
  EXPECT_NE(mail->SendMail(texts, 0), "");

  const QStringList files = QDir(outbox.path()).entryList({"*.eml"}, QDir::Files, QDir::Name);
  // Three sends but two files: the refused one wrote nothing.
  ASSERT_EQ(files.size(), 2);
  QFile first(QDir(outbox.path()).filePath(files[0]));
  ASSERT_TRUE(first.open(QIODevice::ReadOnly));
  const QString eml = QString::fromUtf8(first.readAll());
  EXPECT_TRUE(eml.contains("To: stores@site.example\r\n"));
  EXPECT_TRUE(eml.contains("Subject: Item added to Inventory: PUMP-7\r\n"));
  EXPECT_TRUE(eml.contains("\r\n\r\n<p>PUMP-7</p>"));
  // Sorted by name, the second file must be the second send, the one with the attachment.
  QFile second(QDir(outbox.path()).filePath(files[1]));
  ASSERT_TRUE(second.open(QIODevice::ReadOnly));
  EXPECT_TRUE(second.readAll().contains("X-Attachment: /tmp/a.pdf\r\n"));
}

}  // namespace
