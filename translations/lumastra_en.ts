<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pl">
<context>
    <name>ProgramOptions</name>
    <message>
        <source>lumastra: nieznana opcja „%1” (lista opcji: lumastra --help)</source>
        <translation>lumastra: unknown option “%1” (list of options: lumastra --help)</translation>
    </message>
    <message>
        <source>lumastra: po --language podaj język: pl albo en</source>
        <translation>lumastra: --language needs a language: pl or en</translation>
    </message>
    <message>
        <source>lumastra: nieznany język „%1” (do wyboru: pl, en)</source>
        <translation>lumastra: unknown language “%1” (choose pl or en)</translation>
    </message>
    <message>
        <source>Użycie: lumastra [debug] [--keep-display] [--language pl|en]
       lumastra --help | --version
</source>
        <translation>Usage: lumastra [debug] [--keep-display] [--language pl|en]
       lumastra --help | --version
</translation>
    </message>
    <message>
        <source>Vantorel: obroty układu współrzędnych w przestrzeni trójwymiarowej.
Na czas pracy program przełącza ekran główny (X11) w tryb najbliższy 800x600
i po wyjściu przywraca poprzedni.
</source>
        <translation>Vantorel: rotations of a coordinate frame in three-dimensional space.
While it runs, the program switches the primary screen (X11) to the mode closest
to 800x600, and gives the earlier mode back on exit.
</translation>
    </message>
    <message>
        <source>  debug            pokazuje liczbę klatek na sekundę (pierwszy argument poza opcjami)
  --keep-display   nie zmienia trybu ekranu; okno zajmuje cały bieżący ekran
  --language pl|en język programu: polski albo angielski (bez tej opcji: język
                   pulpitu, polski dla C i POSIX, angielski dla innych języków)
  --help           wyświetla ten tekst i kończy działanie
  --version        wyświetla wersję programu i kończy działanie
</source>
        <translation>  debug            shows the frames per second (the first argument that is not an option)
  --keep-display   leaves the display mode as it is; the window fills the current screen
  --language pl|en the program&apos;s language: Polish or English (without it: the desktop&apos;s
                   language; Polish for C and POSIX, English for any other language)
  --help           prints this text and exits
  --version        prints the program&apos;s version and exits
</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source> obrót dookoła prostej </source>
        <translation> rotation about a line </translation>
    </message>
    <message>
        <source>green|ANIMACJA</source>
        <extracomment>A button picture: the colour before the bar stays as it is, the caption follows it; \n starts a new line. The caption is drawn as large as the button allows, and not smaller than the Polish one.</extracomment>
        <translatorcomment>&quot;ANIMATION&quot; is wider than the Polish caption and would be drawn smaller; &quot;ANIMATE&quot; keeps the size.</translatorcomment>
        <translation>green|ANIMATE</translation>
    </message>
    <message>
        <source> macierz kosinusów kierunkowych </source>
        <translation> direction cosine matrix </translation>
    </message>
    <message>
        <source> kąty Eulera </source>
        <translation> Euler angles </translation>
    </message>
    <message>
        <source>wokół osi układu bazowego</source>
        <translatorcomment>Heading of the rotation buttons about the base frame&apos;s axes (195 pixels wide).</translatorcomment>
        <translation>about the base frame&apos;s axes</translation>
    </message>
    <message>
        <source>wokół osi układu nowego</source>
        <translatorcomment>Heading of the rotation buttons about the new frame&apos;s own axes (195 pixels wide).</translatorcomment>
        <translation>about the new frame&apos;s axes</translation>
    </message>
    <message>
        <source> Macierz kosinusów kierunkowych </source>
        <translation> Direction cosine matrix </translation>
    </message>
    <message>
        <source>   Powyższa macierz reprezentuje szczególny przypadek przekształcenia
jednego układu współrzędnych w drugi, przy którym nie następuje żadne
przesunięcie, a jedynie obrót układu.</source>
        <translation>   The matrix above is a special case of the transformation of one
coordinate frame into another: one without any translation, only
a rotation of the frame.</translation>
    </message>
    <message>
        <source>   Wektory n, o, a (zawarte w pierwszych trzech kolumnach tej macierzy)
odpowiadają rzutom kolejnych osi (X, Y, Z) nowego układu na osie
układu pierwotnego.</source>
        <translation>   The vectors n, o, a (the first three columns of this matrix) are
the projections of the successive axes (X, Y, Z) of the new frame
onto the axes of the original frame.</translation>
    </message>
    <message>
        <source>Poniżej podano operatory obrotu dookoła każdej z osi układu...</source>
        <translation>Below are the rotation operators about each axis of the frame...</translation>
    </message>
    <message>
        <source>oraz ich rozwiązania dla kąta równego 90 stopni:</source>
        <translation>and their values for an angle of 90 degrees:</translation>
    </message>
    <message>
        <source> Obrót układu dookoła jednej prostej </source>
        <translation> Rotation of the frame about a single line </translation>
    </message>
    <message>
        <source>   Każdy obrót układu współrzędnych (zmianę jego orientacji w przestrzeni)
można uzyskać za pomocą jednego tylko obrotu dookoła określonej prostej
o określony kąt.</source>
        <translation>   Every rotation of a coordinate frame (a change of its orientation in
space) can be obtained by one single rotation about a certain line
through a certain angle.</translation>
    </message>
    <message>
        <source>   Wartość tego kąta oraz współczynniki kierunkowe prostej możemy
obliczyć korzystając z poniższych wzorów:</source>
        <translation>   The angle and the direction cosines of the line can be computed
with the formulas below:</translation>
    </message>
    <message>
        <source> Kąty EULERA </source>
        <translation> EULER angles </translation>
    </message>
    <message>
        <source>   Zestaw trzech kątów Eulera pozwala na zadanie dowolnego obrotu układu
współrzędnych. Kolejne kąty oznaczają obrót układu dookoła wybranych osi
układu bazowego (tzw. osi &quot;starych&quot; - np. X Y Z) lub też dookoła osi nowego 
układu (osi &quot;nowych&quot; - np. X&apos; Y&apos; Z&apos;). </source>
        <translation>   A set of three Euler angles describes any rotation of a coordinate
frame. The successive angles are rotations about chosen axes of the
base frame (the &quot;old&quot; axes, e.g. X Y Z) or about the axes of the new
frame (the &quot;new&quot; axes, e.g. X&apos; Y&apos; Z&apos;).</translation>
    </message>
    <message>
        <source>   Trzy kolejne osie, według których będziemy dokonywali obrotów układu,
określone są przez jedną z dwunastu kombinacji Eulera. Uwzględniając fakt,
że możemy brać pod uwagę albo osie &quot;stare&quot; albo &quot;nowe&quot; - otrzymujemy
w sumie 24 przypadki.</source>
        <translation>   The three successive axes of the rotations are given by one of the
twelve Euler combinations. As either the &quot;old&quot; or the &quot;new&quot; axes can
be taken, there are 24 cases in all.</translation>
    </message>
    <message>
        <source>Ponadto, dla każdego z tych przypadków, istnieją dwie możliwości uzyskania
końcowej orientacji układu - stąd dwa zestawy kątów:</source>
        <translation>Moreover, in each of these cases there are two ways of reaching the
final orientation of the frame - hence two sets of angles:</translation>
    </message>
    <message>
        <source>oraz</source>
        <translation>and</translation>
    </message>
    <message>
        <source>Poniżej podane są wzory dla wybranej właśnie po prawej stronie kombinacji:</source>
        <translation>Below are the formulas for the combination now selected on the right:</translation>
    </message>
    <message>
        <source>lub</source>
        <translation>or</translation>
    </message>
    <message>
        <source>red|WYZERUJ\nBAZOWY</source>
        <extracomment>A button picture: the colour before the bar stays as it is, the caption follows it; \n starts a new line. The caption is drawn as large as the button allows, and not smaller than the Polish one.</extracomment>
        <translation>red|RESET
BASE</translation>
    </message>
    <message>
        <source>red|WYZERUJ\nNOWY</source>
        <extracomment>A button picture: the colour before the bar stays as it is, the caption follows it; \n starts a new line. The caption is drawn as large as the button allows, and not smaller than the Polish one.</extracomment>
        <translation>red|RESET
NEW</translation>
    </message>
    <message>
        <source>blue|Opis programu</source>
        <extracomment>A button picture: the colour before the bar stays as it is, the caption follows it; \n starts a new line. The caption is drawn as large as the button allows, and not smaller than the Polish one.</extracomment>
        <translatorcomment>The description of the program and of its use; &quot;About the program&quot; does not fit the button at the Polish size.</translatorcomment>
        <translation>blue|Description</translation>
    </message>
    <message>
        <source>blue|Wyjście</source>
        <extracomment>A button picture: the colour before the bar stays as it is, the caption follows it; \n starts a new line. The caption is drawn as large as the button allows, and not smaller than the Polish one.</extracomment>
        <translation>blue|Exit</translation>
    </message>
    <message>
        <source>     Program ten powstał jako dodatkowa praca związana z zajęciami z Podstaw Robotyki, a ma na celu
ułatwienie każdemu zapoznania się z wykorzystywanymi bardzo często na tych zajęciach operatorami
obrotu układów współrzędnych.</source>
        <translation>     This program was written as additional work for the Fundamentals of Robotics course. It aims
to make it easy for everyone to get to know the rotation operators of coordinate frames, which
that course uses very often.</translation>
    </message>
    <message>
        <source>Autor programu:</source>
        <translation>Author:</translation>
    </message>
    <message>
        <source>Prowadzący zajęcia:</source>
        <translation>Course instructor:</translation>
    </message>
    <message>
        <source>Obsługa programu:</source>
        <translation>Using the program:</translation>
    </message>
    <message>
        <source>     Większą część ekranu zajmuje okienko, w którym przedstawiono trójwymiarowy widok dwóch
układów: bazowego (kolor szary) oraz drugiego, który będziemy obracali. Dla łatwiejszego
rozróżnienia osie drugiego układu oznaczone są różnymi kolorami:</source>
        <translation>     Most of the screen is taken by a window with a three-dimensional view of two frames:
the base frame (grey) and a second frame, which we are going to rotate. To tell them apart
more easily, the axes of the second frame have different colours:</translation>
    </message>
    <message>
        <source> - oś X - kolorem czerwonym,</source>
        <translation> - the X axis is red,</translation>
    </message>
    <message>
        <source> - oś Y - zielonym,</source>
        <translation> - the Y axis green,</translation>
    </message>
    <message>
        <source> - oś Z - niebieskim.</source>
        <translation> - the Z axis blue.</translation>
    </message>
    <message>
        <source>Zadając dowolny obrót naszemu układowi (w jaki sposób - o tym za chwilę) uaktualniane są na
bieżąco trzy ramki znajdujące się po prawej stronie ekranu. Znajdują się w nich kolejno:</source>
        <translation>Whenever our frame is rotated (how - we shall see in a moment), the three boxes on the right
of the screen follow at once. They show, in turn:</translation>
    </message>
    <message>
        <source> - macierz kosinusów kierunkowych,</source>
        <translation> - the direction cosine matrix,</translation>
    </message>
    <message>
        <source> - parametry takiej prostej oraz kąt, przy których obracając układ bazowy dookoła tej prostej 
   o dany kąt otrzymamy zadany układ końcowy,</source>
        <translation> - the line and the angle such that rotating the base frame about this line through this
   angle gives the final frame,</translation>
    </message>
    <message>
        <source> - dwa zestawy kątów Eulera dla wybranej kombinacji.</source>
        <translation> - two sets of Euler angles for the chosen combination.</translation>
    </message>
    <message>
        <source>Dokładniejsze opisy zawartości tych ramek uzyskamy naciskając w każdej z nich przycisk</source>
        <translatorcomment>The picture of the information button stands at the end of this line: keep it short enough to end before the picture.</translatorcomment>
        <translation>A closer explanation of what each box holds appears while you hold down its button</translation>
    </message>
    <message>
        <source>Żądany obrót układu możemy uzyskać na wiele sposobów:</source>
        <translation>The frame can be rotated in many ways:</translation>
    </message>
    <message>
        <source>1. Korzystając z czerwonych przycisków poniżej okna w widokiem układu.</source>
        <translation>1. With the red buttons below the window with the view of the frames.</translation>
    </message>
    <message>
        <source>     Znajdują się tam dwa zestawy przycisków:</source>
        <translation>     There are two sets of buttons there:</translation>
    </message>
    <message>
        <source>     - po lewej - obracające układ dookoła osi układu bazowego,</source>
        <translation>     - on the left - rotations about the base frame&apos;s axes,</translation>
    </message>
    <message>
        <source>     - po prawej - obracające układ dookoła już jego własnych osi.</source>
        <translation>     - on the right - rotations about the new frame&apos;s own axes.</translation>
    </message>
    <message>
        <source>     Przyciski oznaczone jako X+, Y+, Z+ wykonują obrót o kąt dodatni, a te z minusami
     na końcu - o kąt ujemny.</source>
        <translation>     The buttons marked X+, Y+, Z+ rotate through a positive angle, and those with a minus
     at the end - through a negative angle.</translation>
    </message>
    <message>
        <source>     Każdy z nich możemy wcisnąć lewym przyciskiem myszki powodując powolne obracanie
     się układu, albo prawym, co daje znacznie szybszy obrót.</source>
        <translation>     Each of them can be held down with the left mouse button, which turns the frame
     slowly, or with the right one, which turns it much faster.</translation>
    </message>
    <message>
        <source>2. Druga - znacznie wygodniejsza (choć pewnie mniej dokładna) możliwość polega na
     zwyczajnym &quot;przeciąganiu&quot; układu myszką. Wystarczy wcisnąć przycisk myszki (lewy lub
     prawy) w dowolnym miejscu okienka z widokiem układów i wciąż go trzymając przesunąć
     kursor w inne miejsce.</source>
        <translation>2. The second way - much handier (though probably less precise) - is simply
     &quot;dragging&quot; the frame with the mouse. Press a mouse button (left or
     right) anywhere in the window with the view of the frames and, still holding it,
     move the pointer to another place.</translation>
    </message>
    <message>
        <source>     Lewy przycisk myszki powoduje obracanie nowego układu, natomiast prawy obraca całość
     (układ bazowy wraz ze znajdującym się w nim drugim układem), co pozwala na obejrzenie
     obu układów np. &quot;od drugiej strony&quot;.</source>
        <translation>     The left mouse button rotates the new frame, while the right one rotates everything
     (the base frame together with the second frame inside it), so that both frames can
     be seen e.g. &quot;from the other side&quot;.</translation>
    </message>
    <message>
        <source>3. W każdej chwili możemy przywrócić początkowe ustawienia obu układów.</source>
        <translation>3. At any moment both frames can be brought back to where they started.</translation>
    </message>
    <message>
        <source>     Przycisk &quot;Wyzeruj bazowy&quot; przywraca taką orientację układu bazowego, w jakiej znajdował
     się on zaraz po uruchomieniu programu.</source>
        <translation>     The &quot;Reset base&quot; button gives the base frame back the orientation it had right
     after the program started.</translation>
    </message>
    <message>
        <source>     Drugi przycisk - &quot;Wyzeruj nowy&quot; - powoduje wyzerowanie drugiego układu, czyli pokrycie się
     jego osi z osiami układu bazowego.</source>
        <translation>     The other button - &quot;Reset new&quot; - resets the second frame, so that its axes coincide
     with the axes of the base frame.</translation>
    </message>
    <message>
        <source>4. Ostatnia możliwość to zmienianie wybranych parametrów w jednej z ramek po prawej
     stronie ekranu - np. wartości poszczególnych kątów Eulera.</source>
        <translation>4. The last way is to change chosen values in one of the boxes on the right
     of the screen - e.g. the values of single Euler angles.</translation>
    </message>
    <message>
        <source>     Po wskazaniu myszką takiej wartości, obok niej ukazują się dwie strzałeczki, których
     kliknięcie odpowiednio zwiększa ją lub zmniejsza.</source>
        <translation>     When the mouse points at such a value, two small arrows appear beside it; clicking
     them makes the value larger or smaller.</translation>
    </message>
    <message>
        <source>     Dla uzyskania szybszej zmiany można się posłużyć inną metodą - przeciągając myszką
     (w górę lub w dół) pasek znajdujący się pomiędzy tymi strzałeczkami.</source>
        <translation>     For a faster change there is another way: drag the bar between the two arrows
     with the mouse (up or down).</translation>
    </message>
    <message>
        <source>     Najważniejszą jednak funkcją niniejszego programu jest przedstawianie przechodzenia
z układu bazowego do układu nowego w formie trójwymiarowej animacji.</source>
        <translation>     The most important task of this program, however, is to show the passage from the
base frame to the new frame as a three-dimensional animation.</translation>
    </message>
    <message>
        <source>Do jej wywoływania służą trzy zielone przyciski &quot;Animacja&quot;.</source>
        <translation>The three green &quot;Animate&quot; buttons start it.</translation>
    </message>
    <message>
        <source>     Pierwszy z nich, znajdujący się w ramce &quot;obrót dookoła prostej&quot;, jak łatwo można się
domyśleć - wywołuje animację obrotu układu dookoła jednej prostej o wyświetlonych obok
niego współczynnikach kierunkowych i o podany powyżej kąt.</source>
        <translation>     The first of them, in the &quot;rotation about a line&quot; box, as is easy to guess, animates
the rotation of the frame about a single line with the direction cosines shown beside
it, through the angle given above.</translation>
    </message>
    <message>
        <source>     Dwa pozostałe przyciski dotyczą kątów Eulera i wywołują animację kolejno trzech obrotów
wokół kolejnych osi (zależnie od wybranej kombinacji) - jeden przycisk według pierwszego
zestawu kątów, a drugi - według drugiego.</source>
        <translation>     The other two buttons belong to the Euler angles and animate three rotations in turn
about successive axes (depending on the chosen combination) - one button with the first
set of angles, the other with the second.</translation>
    </message>
    <message>
        <source>     Podczas każdej animacji w okienku pojawiają się nowe elementy:</source>
        <translation>     During each animation new things appear in the window:</translation>
    </message>
    <message>
        <source> - żółta prosta wskazująca oś (prostą), wokół której dokonywany jest obrót,</source>
        <translation> - a yellow line showing the axis (line) about which the frame turns,</translation>
    </message>
    <message>
        <source> - zbudowany z &quot;kresek&quot; układ końcowy, z którym powinien pokryć się ten obracany
   po zakończeniu całej animacji.</source>
        <translation> - a final frame drawn in &quot;dashes&quot;, with which the turning frame should coincide
   at the end of the animation.</translation>
    </message>
    <message>
        <source>W nagrodę za dotarcie do końca tego tekstu :-)))  - informacja, jak schować ten opis:</source>
        <translation>As a reward for reaching the end of this text :-)))  - how to hide this description:</translation>
    </message>
    <message>
        <source> - wystarczy ponownie wcisnąć przycisk &quot;Opis programu&quot;.</source>
        <translation> - just press the &quot;Description&quot; button again.</translation>
    </message>
</context>
</TS>
