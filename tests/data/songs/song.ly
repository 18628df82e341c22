% A song: a sung melody with lyrics, a quarter-tone bend (LilyPond sends microtones as
% pitch bends), grace notes, a key change, a ritardando in tempo steps, and a guitar and
% a bass on channels of their own.
\version "2.24.0"
\header { title = "Harbour Lights" composer = "Quillon test fixture" }
melody = \relative c'' {
  \key f \major \time 4/4 \tempo 4 = 92
  a4 g f g | a4 a a2 | \grace { bes16 } g4 g g2 | a4 c c2 |
  \key g \major
  b4 a g a | b4 b b bih | \tempo 4 = 80 a4 a b a | \tempo 4 = 66 g1 \bar "|."
}
words = \lyricmode {
  Lights on the wa -- ter, slow -- ly they fade, home be -- fore
  night -- fall, sing me a -- way, sing me a -- way.
}
guitar = \relative c' {
  \key f \major
  <f a c>2 <c e g> | <f a c>2 <f a c> | <c e g>2 <c e g> | <f a c>2 <f a c> |
  \key g \major
  <g b d>2 <d fis a> | <g b d>2 <e g b> | <d fis a>2 <d fis a> | <g b d>1 |
}
bass = \relative c {
  \clef bass \key f \major
  f4 c f c | f4 c f a | c,4 g' c, e | f4 c f2 |
  \key g \major
  g4 d g d | g4 b e, b | d4 a d fis | g,1 |
}
\score {
  <<
    \new Staff \with { midiInstrument = "voice oohs" } { \new Voice = "tune" \melody }
    \new Lyrics \lyricsto "tune" \words
    \new Staff \with { midiInstrument = "acoustic guitar (steel)" } \guitar
    \new Staff \with { midiInstrument = "electric bass (finger)" } \bass
  >>
  \midi { }
}
